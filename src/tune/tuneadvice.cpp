#include "tune/tuneadvice.h"

#include <cmath>

namespace tuneadvice {
namespace {
// Rounded as shown, half away from zero, so that the text and the sign agree.
double roundedTo(double value, double unit) {
    return std::round(value / unit) * unit;
}
} // namespace

double lengthChange(double resonanceMHz, double targetMHz) {
    if (targetMHz <= 0)
        return 0;
    return resonanceMHz / targetMHz - 1;
}

QString adviceText(double change) {
    const double percent = roundedTo(std::abs(change) * 100, 0.1);
    if (percent < 0.05)
        return QStringLiteral("On target");
    return QStringLiteral("%1 by %2 %")
        .arg(change < 0 ? QStringLiteral("Shorten") : QStringLiteral("Lengthen"))
        .arg(percent, 0, 'f', 1);
}

std::optional<double> changeCm(double change, std::optional<double> elementLengthM) {
    if (!elementLengthM || *elementLengthM <= 0)
        return std::nullopt;
    return change * *elementLengthM * 100;
}

QString changeCmText(double change, std::optional<double> elementLengthM) {
    const auto cm = changeCm(change, elementLengthM);
    if (!cm)
        return {};
    const double shown = roundedTo(std::abs(*cm), 0.1);
    if (shown < 0.05)
        return {};
    return QStringLiteral("%1 %2 cm")
        .arg(*cm < 0 ? QStringLiteral("Cut") : QStringLiteral("Add"))
        .arg(shown, 0, 'f', 1);
}

double defaultTargetMHz(double resonanceMHz, const std::vector<bandplan::Band>& bands,
                        double rangeStartMHz, double rangeEndMHz) {
    for (const bandplan::Band& band : bands)
        if (resonanceMHz >= band.lowMHz && resonanceMHz <= band.highMHz)
            return (band.lowMHz + band.highMHz) / 2;
    return (rangeStartMHz + rangeEndMHz) / 2;
}

} // namespace tuneadvice
