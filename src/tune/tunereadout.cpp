#include "tune/tunereadout.h"

#include "tune/tuneadvice.h"

#include <cmath>

namespace {
QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}
QString signedFixed(double value, int decimals) {
    const QString text = fixed(value, decimals);
    return value >= 0 && !text.startsWith(u'-') ? QStringLiteral("+") + text : text;
}
} // namespace

TuneReadout TuneReadout::of(const TuneUpdate& update, std::optional<double> elementLengthM) {
    TuneReadout r;
    switch (update.state) {
    case TuneUpdate::State::Following:
        break;
    case TuneUpdate::State::Searching:
        r.status = QStringLiteral("Resonance lost – searching");
        return r;
    case TuneUpdate::State::NoDip:
        r.status = QStringLiteral("No dip found – still searching");
        return r;
    }
    r.frequency = fixed(update.resonanceMHz, 3) + QStringLiteral(" MHz");
    r.resonanceSwr = QStringLiteral("SWR ") + fixed(update.resonanceSwr, 2);
    if (update.targetSwr)
        r.targetSwr = QStringLiteral("SWR %1 at the target, %2 MHz")
                          .arg(fixed(*update.targetSwr, 2), fixed(update.targetMHz, 3));
    r.bandwidth = update.bandwidthKHz
                      ? QStringLiteral("2:1 width %1 kHz").arg(fixed(*update.bandwidthKHz, 0))
                      : QStringLiteral("Not below 2:1");
    const double offKHz = (update.resonanceMHz - update.targetMHz) * 1000;
    const double change = tuneadvice::lengthChange(update.resonanceMHz, update.targetMHz);
    r.offset = QStringLiteral("%1 kHz (%2 %) from the target")
                   .arg(signedFixed(offKHz, 0), signedFixed(change * 100, 2));
    if (update.movingKHzPerSecond >= StillKHzPerSecond)
        r.movement = QStringLiteral("↑");
    else if (update.movingKHzPerSecond <= -StillKHzPerSecond)
        r.movement = QStringLiteral("↓");
    r.advice = tuneadvice::adviceText(change);
    r.cut = tuneadvice::changeCmText(change, elementLengthM);
    return r;
}
