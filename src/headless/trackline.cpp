#include "headless/trackline.h"

#include <cmath>
#include <optional>

namespace {

// A number with `decimals` fixed decimals; null where it is not finite. A value that rounds to
// zero is written as 0, not -0.00.
QByteArray fixed(std::optional<double> value, int decimals) {
    if (!value || !std::isfinite(*value))
        return QByteArrayLiteral("null");
    const double rounded = std::round(*value * std::pow(10.0, decimals));
    return QByteArray::number(rounded == 0 ? 0.0 : *value, 'f', decimals);
}

QByteArray field(const char* key, const QByteArray& value) {
    return '"' + QByteArray(key) + "\":" + value;
}

} // namespace

QByteArray trackLine(const TuneUpdate& update, const QDateTime& ended) {
    const bool following = update.state == TuneUpdate::State::Following;
    const auto known = [following](double value) {
        return following ? std::optional<double>(value) : std::nullopt;
    };
    const char* state = following                                      ? "following"
                        : update.state == TuneUpdate::State::Searching ? "searching"
                                                                       : "no_dip";
    const QByteArrayList fields{
        field("time", '"' + ended.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '"'),
        field("seconds", fixed(update.seconds, 3)),
        field("state", '"' + QByteArray(state) + '"'),
        field("lost", following ? "false" : "true"),
        field("resonance_mhz", fixed(known(update.resonanceMHz), 6)),
        field("uncertainty_khz", fixed(known(update.uncertaintyKHz), 2)),
        field("swr_at_resonance", fixed(known(update.resonanceSwr), 3)),
        field("target_mhz", fixed(update.targetMHz, 6)),
        field("swr_at_target", fixed(update.targetSwr, 3)),
        field("width_2to1_khz", fixed(following ? update.bandwidthKHz : std::nullopt, 2)),
        field("moving_khz_per_s", fixed(known(update.movingKHzPerSecond), 2)),
        field("exchanges", QByteArray::number(update.exchanges)),
    };
    return '{' + fields.join(',') + "}\n";
}
