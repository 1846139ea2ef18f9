#include "analysis/resonanceplan.h"

#include <algorithm>
#include <cmath>

namespace resonanceplan {
namespace {

// The fine points from `lowMHz` to `highMHz`, inside the range; nothing when none lies there.
std::optional<Stretch> stretchBetween(const sweepplan::Range& range, int gridCount, double lowMHz,
                                      double highMHz) {
    // Slack for a bound that is itself a grid point, worked out in binary.
    constexpr double Slack = 1e-6;
    const int first =
        std::max(0, static_cast<int>(std::ceil((lowMHz - range.startMHz) / FineStepMHz - Slack)));
    const int last =
        std::min(gridCount - 1,
                 static_cast<int>(std::floor((highMHz - range.startMHz) / FineStepMHz + Slack)));
    if (first > last)
        return std::nullopt;
    return Stretch{first, last};
}

std::vector<Stretch> merged(std::vector<Stretch> stretches) {
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.first < b.first; });
    std::vector<Stretch> out;
    for (const Stretch& s : stretches) {
        if (!out.empty() && s.first <= out.back().last + 1)
            out.back().last = std::max(out.back().last, s.last);
        else
            out.push_back(s);
    }
    return out;
}

// The lowest coarse points of a dip: the run of equal values that holds its minimum.
std::pair<double, double> bottomOf(const std::vector<PointDetails>& coarse, int index) {
    const int n = static_cast<int>(coarse.size());
    int first = index;
    int last = index;
    while (first > 0 && coarse[first - 1].swr == coarse[index].swr)
        --first;
    while (last + 1 < n && coarse[last + 1].swr == coarse[index].swr)
        ++last;
    return {coarse[first].frequencyMHz, coarse[last].frequencyMHz};
}

const sweepanalysis::Bandwidth* bandwidthAt(const sweepanalysis::Dip& dip, double level) {
    for (const sweepanalysis::Bandwidth& bw : dip.bandwidths)
        if (bw.level == level)
            return &bw;
    return nullptr;
}

} // namespace

sweepplan::PassPoints fineGrid(const sweepplan::Range& range) {
    return sweepplan::PassPoints(range, FineStepMHz);
}

int fullSweepExchanges(const sweepplan::Range& range) {
    return fineGrid(range).count() + 1;
}

int stretchExchanges(const std::vector<Stretch>& stretches) {
    int exchanges = 0;
    for (const Stretch& s : stretches)
        exchanges += s.count() + 1;
    return exchanges;
}

std::vector<Stretch> fineStretches(const sweepplan::Range& range, double coarseStepMHz,
                                   const std::vector<PointDetails>& coarse,
                                   const sweepanalysis::Analysis& analysis) {
    const int gridCount = fineGrid(range).count();
    const double step = coarseStepMHz;
    std::vector<Stretch> chosen;
    auto add = [&](std::vector<Stretch>& to, double lowMHz, double highMHz) {
        if (const auto s = stretchBetween(range, gridCount, lowMHz, highMHz))
            to.push_back(*s);
    };
    auto addCrossings = [&](std::vector<Stretch>& to, const sweepanalysis::Dip& dip, double level) {
        std::vector<Stretch> added;
        if (const sweepanalysis::Bandwidth* bw = bandwidthAt(dip, level)) {
            if (bw->lowerMHz)
                add(added, *bw->lowerMHz - step, *bw->lowerMHz + step);
            if (bw->upperMHz)
                add(added, *bw->upperMHz - step, *bw->upperMHz + step);
        }
        to.insert(to.end(), added.begin(), added.end());
    };

    for (const sweepanalysis::Dip& dip : analysis.dips) {
        if (dip.index < 0 || dip.index >= static_cast<int>(coarse.size()))
            continue;
        const auto [lowMHz, highMHz] = bottomOf(coarse, dip.index);
        add(chosen, lowMHz - step, highMHz + step);
        addCrossings(chosen, dip, 2);
    }
    chosen = merged(chosen);

    const int budget = fullSweepExchanges(range) / BudgetDivisor;
    const int coarseExchanges = static_cast<int>(coarse.size()) + 1;
    for (double level : {1.5, 3.0})
        for (const sweepanalysis::Dip& dip : analysis.dips) {
            std::vector<Stretch> trial = chosen;
            addCrossings(trial, dip, level);
            trial = merged(trial);
            if (coarseExchanges + stretchExchanges(trial) <= budget)
                chosen = trial;
        }
    return chosen;
}

} // namespace resonanceplan
