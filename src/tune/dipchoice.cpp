#include "tune/dipchoice.h"

#include <cmath>

namespace dipchoice {
namespace {
const sweepanalysis::Dip* nearest(const sweepanalysis::Analysis& analysis, double frequencyMHz) {
    const sweepanalysis::Dip* best = nullptr;
    for (const sweepanalysis::Dip& dip : analysis.dips)
        if (!best ||
            std::abs(dip.frequencyMHz - frequencyMHz) < std::abs(best->frequencyMHz - frequencyMHz))
            best = &dip;
    return best;
}
} // namespace

const sweepanalysis::Dip* dipToFollow(const sweepanalysis::Analysis& analysis,
                                      std::optional<double> markerMHz,
                                      std::optional<double> targetMHz) {
    if (markerMHz)
        return nearest(analysis, *markerMHz);
    if (targetMHz)
        return nearest(analysis, *targetMHz);
    const sweepanalysis::Dip* lowest = nullptr;
    for (const sweepanalysis::Dip& dip : analysis.dips)
        if (!lowest || dip.minimumSwr < lowest->minimumSwr)
            lowest = &dip;
    return lowest;
}

} // namespace dipchoice
