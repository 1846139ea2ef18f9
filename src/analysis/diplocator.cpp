#include "analysis/diplocator.h"

#include <algorithm>
#include <cmath>

namespace {

double wholeHertz(double frequencyMHz) {
    return std::round(frequencyMHz * 1e6) / 1e6;
}

double middleOf(const resonanceplan::Bracket& b) {
    return wholeHertz((b.insideMHz + b.outsideMHz) / 2);
}

} // namespace

DipLocator::DipLocator(const resonanceplan::DipPlan& plan, const sweepplan::Range& range)
    : plan_(plan), range_(range), lower_{plan.lower}, upper_{plan.upper} {
    if (!bisecting())
        placed_ = placed();
}

DipLocator::Flank* DipLocator::bisecting() {
    return lower_.bisecting() ? &lower_ : upper_.bisecting() ? &upper_ : nullptr;
}
const DipLocator::Flank* DipLocator::bisecting() const {
    return lower_.bisecting() ? &lower_ : upper_.bisecting() ? &upper_ : nullptr;
}

std::optional<double> DipLocator::nextMHz() const {
    if (const Flank* flank = bisecting())
        return middleOf(*flank->bracket);
    if (placedTaken_ < placed_.size())
        return placed_[placedTaken_];
    return std::nullopt;
}

void DipLocator::take(double frequencyMHz, double swr) {
    if (Flank* flank = bisecting()) {
        resonanceplan::Bracket& b = *flank->bracket;
        if (swr >= plan_.levelSwr) {
            b.outsideMHz = frequencyMHz;
            b.outsideSwr = swr;
        } else {
            b.insideMHz = frequencyMHz;
            b.insideSwr = swr;
        }
        ++flank->bisected;
        if (!bisecting())
            placed_ = placed();
    } else if (placedTaken_ < placed_.size()) {
        ++placedTaken_;
    }
}

std::optional<double> DipLocator::Flank::crossingMHz(double level) const {
    if (!bracket || bisecting())
        return std::nullopt;
    const resonanceplan::Bracket& b = *bracket;
    return b.insideMHz +
           (level - b.insideSwr) * (b.outsideMHz - b.insideMHz) / (b.outsideSwr - b.insideSwr);
}

std::optional<double> DipLocator::lowerCrossingMHz() const {
    return lower_.crossingMHz(plan_.levelSwr);
}
std::optional<double> DipLocator::upperCrossingMHz() const {
    return upper_.crossingMHz(plan_.levelSwr);
}

std::vector<double> DipLocator::placed() const {
    const auto low = lowerCrossingMHz();
    const auto high = upperCrossingMHz();
    if (!low && !high)
        return {};
    std::vector<double> offsets(std::begin(resonanceplan::BottomOffsets),
                                std::end(resonanceplan::BottomOffsets));
    for (int k = 0; k < plan_.flankPairs; ++k) {
        const double offset = resonanceplan::FlankPairsFrom +
                              (resonanceplan::FlankPairsTo - resonanceplan::FlankPairsFrom) *
                                  (k + 0.5) / plan_.flankPairs;
        offsets.push_back(-offset);
        offsets.push_back(offset);
    }
    double centre = plan_.bottomMHz;
    double halfWidth = 0;
    if (low && high) {
        centre = std::sqrt(*low * *high);
        halfWidth = (*high - *low) / 2;
    } else {
        // One flank: the offsets moved from both sides of the centre onto the flank's side,
        // from the bottom to a little past the crossing.
        const double crossing = low ? *low : *high;
        halfWidth = crossing - centre;
        for (double& offset : offsets)
            offset = (offset + resonanceplan::FlankPairsTo) / 2;
    }
    std::vector<double> frequencies;
    for (double offset : offsets) {
        double f = centre + offset * halfWidth;
        if (f < range_.startMHz)
            f = 2 * range_.startMHz - f;
        else if (f > range_.endMHz)
            f = 2 * range_.endMHz - f;
        frequencies.push_back(wholeHertz(std::clamp(f, range_.startMHz, range_.endMHz)));
    }
    return frequencies;
}
