#include "tone/tonepitch.h"

#include <algorithm>
#include <cmath>

namespace tonepitch {

double pitchHz(double swr) {
    const double octaves = std::clamp(swr, 1.0, HighestSwr) - 1;
    return LowestHz * std::exp2(octaves);
}

std::optional<double> followedSwr(const TuneUpdate& update, Follow follow) {
    if (update.state != TuneUpdate::State::Following)
        return std::nullopt;
    const std::optional<double> swr =
        follow == Follow::AtTarget ? update.targetSwr : std::optional<double>(update.resonanceSwr);
    if (!swr || std::isnan(*swr))
        return std::nullopt;
    return swr;
}

std::optional<double> pitchHz(const TuneUpdate& update, Follow follow) {
    const std::optional<double> swr = followedSwr(update, follow);
    if (!swr)
        return std::nullopt;
    return pitchHz(*swr);
}

} // namespace tonepitch
