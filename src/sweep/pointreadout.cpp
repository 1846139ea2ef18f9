#include "pointreadout.h"

#include <cmath>
#include <limits>

namespace pointreadout {

Values valuesOf(double swr) {
    const double gamma = (swr - 1) / (swr + 1);
    const double returnLoss =
        gamma > 0 ? -20 * std::log10(gamma) : std::numeric_limits<double>::infinity();
    return {returnLoss, gamma, gamma * gamma * 100};
}

std::optional<std::size_t> nearest(const std::vector<PointDetails>& points, double frequencyMHz) {
    if (points.empty())
        return std::nullopt;
    std::size_t lo = 0;
    std::size_t hi = points.size();
    while (lo < hi) { // the first point at or above the frequency
        const std::size_t mid = (lo + hi) / 2;
        if (points[mid].frequencyMHz < frequencyMHz)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == points.size())
        return lo - 1;
    if (lo > 0 &&
        frequencyMHz - points[lo - 1].frequencyMHz <= points[lo].frequencyMHz - frequencyMHz)
        return lo - 1;
    return lo;
}

QString frequencyText(double frequencyMHz) {
    return QString::number(frequencyMHz, 'f', 3) + QStringLiteral(" MHz");
}

QString text(const PointDetails& point) {
    const Values v = valuesOf(point.swr);
    const QString atLeast = point.swrClipped ? QStringLiteral("≥ ") : QString();
    const QString atMost = point.swrClipped ? QStringLiteral("≤ ") : QString();
    const QString returnLoss =
        std::isinf(v.returnLossDb) ? QStringLiteral("∞") : QString::number(v.returnLossDb, 'f', 1);
    const QString swr =
        point.swrClipped ? QString::number(point.swr) : QString::number(point.swr, 'f', 2);
    return QStringLiteral("%1   SWR %2%3   RL %4%5 dB   |Γ| %6%7   reflected %8%9 %")
        .arg(frequencyText(point.frequencyMHz), atLeast, swr, atMost, returnLoss, atLeast,
             QString::number(v.reflection, 'f', 3), atLeast,
             QString::number(v.reflectedPercent, 'f', 1));
}

} // namespace pointreadout
