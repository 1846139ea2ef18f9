#include "analysis/resonanceplan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace resonanceplan {
namespace {

// The flanks are followed up to this SWR, as the fit follows them.
constexpr double CeilingSwr = 4;

double reflectionOfSwr(double swr) {
    return (swr - 1) / (swr + 1);
}
double swrOfReflection(double reflection) {
    return (1 + reflection) / (1 - reflection);
}

// The lowest coarse point of the dip centred near `frequencyMHz`: the nearest point, then downhill.
int bottomIndex(const std::vector<PointDetails>& coarse, double frequencyMHz) {
    const auto nearest =
        std::lower_bound(coarse.begin(), coarse.end(), frequencyMHz,
                         [](const PointDetails& p, double f) { return p.frequencyMHz < f; });
    int i = static_cast<int>(nearest - coarse.begin());
    const int n = static_cast<int>(coarse.size());
    if (i == n || (i > 0 && frequencyMHz - coarse[i - 1].frequencyMHz <
                                coarse[i].frequencyMHz - frequencyMHz))
        --i;
    for (;;) {
        if (i > 0 && coarse[i - 1].swr < coarse[i].swr)
            --i;
        else if (i + 1 < n && coarse[i + 1].swr < coarse[i].swr)
            ++i;
        else
            return i;
    }
}

// The highest point of a flank, going outward from the bottom: up to SWR 4, and no further than
// where the curve falls again by `margin` into a neighbouring dip. The bottom itself where the
// flank does not rise (the end of the range).
struct Top {
    int index;
    double swr;
};
Top topOf(const std::vector<PointDetails>& coarse, int bottom, int direction, double margin) {
    Top top{bottom, coarse[bottom].swr};
    for (int j = bottom + direction; j >= 0 && j < static_cast<int>(coarse.size());
         j += direction) {
        const double swr = coarse[j].swr;
        if (swr > CeilingSwr)
            return {j, CeilingSwr};
        if (swr < top.swr - margin)
            break;
        if (swr >= top.swr)
            top = {j, swr};
    }
    return top;
}

// The coarse points either side of the flank's first crossing of `level`, going outward.
std::optional<Bracket> bracketOf(const std::vector<PointDetails>& coarse, int bottom, int direction,
                                 double level) {
    for (int j = bottom + direction; j >= 0 && j < static_cast<int>(coarse.size()); j += direction)
        if (coarse[j].swr >= level) {
            const PointDetails& inside = coarse[j - direction];
            return Bracket{inside.frequencyMHz, inside.swr, coarse[j].frequencyMHz, coarse[j].swr};
        }
    return std::nullopt;
}

// What the coarse points tell of a fitted dip's centre, and what one point where the fitted curve
// is steepest adds: sums of squared slopes of |Γ| with respect to the centre.
struct Information {
    double coarse = 0;
    double bestPoint = 0;
};
Information informationOf(const resonancefit::Fit& fit, const std::vector<PointDetails>& coarse,
                          int bottom) {
    const double h = fit.centreMHz * 1e-7;
    resonancefit::Fit up = fit;
    resonancefit::Fit down = fit;
    up.centreMHz += h;
    down.centreMHz -= h;
    const auto squaredSlope = [&](double f) {
        const double slope =
            (resonancefit::reflectionAt(up, f) - resonancefit::reflectionAt(down, f)) / (2 * h);
        return slope * slope;
    };
    const double ceiling = reflectionOfSwr(CeilingSwr);
    const int n = static_cast<int>(coarse.size());
    int first = bottom;
    int last = bottom;
    while (first > 0 && resonancefit::reflectionAt(fit, coarse[first - 1].frequencyMHz) < ceiling)
        --first;
    while (last + 1 < n && resonancefit::reflectionAt(fit, coarse[last + 1].frequencyMHz) < ceiling)
        ++last;
    constexpr int Between = 8;
    Information information;
    for (int j = first; j <= last; ++j) {
        const double f = coarse[j].frequencyMHz;
        information.coarse += squaredSlope(f);
        for (int k = 0; k < Between && j < last; ++k)
            information.bestPoint =
                std::max(information.bestPoint,
                         squaredSlope(f + (coarse[j + 1].frequencyMHz - f) * k / Between));
    }
    return information;
}

} // namespace

int DipPlan::points() const {
    const int flanks = (lower ? 1 : 0) + (upper ? 1 : 0);
    return flanks * Bisections + static_cast<int>(std::size(BottomOffsets)) + 2 * flankPairs;
}

int exchangesPerDip(double coarseStepMHz) {
    return static_cast<int>(
        std::lround(ExchangesPerDip * coarseStepMHz / ExchangesPerDipAtStepMHz));
}

int exchanges(const std::vector<DipPlan>& plans) {
    int total = 0;
    for (const DipPlan& p : plans)
        total += p.exchanges();
    return total;
}

std::vector<DipPlan> plan(const std::vector<PointDetails>& coarse, double coarseStepMHz,
                          const sweepanalysis::Analysis& analysis) {
    std::vector<DipPlan> plans;
    std::vector<std::optional<Information>> information;
    for (const sweepanalysis::Dip& dip : analysis.dips) {
        if (coarse.size() < 2)
            break;
        const int b = bottomIndex(coarse, dip.frequencyMHz);
        const double bottom = coarse[b].swr;
        const double margin = sweepanalysis::prominenceNeeded(coarse[b]);
        const Top lowerTop = topOf(coarse, b, -1, margin);
        const Top upperTop = topOf(coarse, b, +1, margin);
        const bool lowerRises = lowerTop.swr > bottom;
        const bool upperRises = upperTop.swr > bottom;
        if (!lowerRises && !upperRises)
            continue;
        double top = std::numeric_limits<double>::infinity();
        if (lowerRises)
            top = std::min(top, lowerTop.swr);
        if (upperRises)
            top = std::min(top, upperTop.swr);
        const double floor = reflectionOfSwr(bottom);
        DipPlan p{coarse[b].frequencyMHz,
                  swrOfReflection(floor + (reflectionOfSwr(top) - floor) / 2),
                  {},
                  {},
                  0};
        if (lowerRises)
            p.lower = bracketOf(coarse, b, -1, p.levelSwr);
        if (upperRises)
            p.upper = bracketOf(coarse, b, +1, p.levelSwr);
        if (!p.lower && !p.upper)
            continue;
        plans.push_back(p);
        information.push_back(dip.fit && p.lower && p.upper
                                  ? std::optional(informationOf(*dip.fit, coarse, b))
                                  : std::nullopt);
    }

    int left = exchangesPerDip(coarseStepMHz) * static_cast<int>(plans.size()) - exchanges(plans);
    for (; left >= 2; left -= 2) {
        int poorest = -1;
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < plans.size(); ++k) {
            if (!information[k] || !(information[k]->bestPoint > 0))
                continue;
            const double told =
                information[k]->coarse + 2 * plans[k].flankPairs * information[k]->bestPoint;
            if (told < least) {
                least = told;
                poorest = static_cast<int>(k);
            }
        }
        if (poorest < 0)
            break;
        ++plans[static_cast<std::size_t>(poorest)].flankPairs;
    }
    return plans;
}

} // namespace resonanceplan
