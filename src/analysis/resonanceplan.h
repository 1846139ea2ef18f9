#pragma once

#include "analysis/sweepanalysis.h"
#include "sweepdata/sweepdetails.h"
#include "sweepdata/sweepplan.h"

#include <vector>

// Where a search for resonances measures again at 1 kHz after its coarse pass: around the bottom
// of each dip and across the crossings of its bandwidth levels, and nowhere else.
namespace resonanceplan {

constexpr double FineStepMHz = 0.001;
// The search may spend at most this fraction of a full 1 kHz sweep's exchanges.
constexpr int BudgetDivisor = 12;

// The 1 kHz points of a "1 KHz" sweep over the range, so that a frequency measured by both is the
// same word.
sweepplan::PassPoints fineGrid(const sweepplan::Range& range);

// Points `first` to `last` of the fine grid, both included.
struct Stretch {
    int first;
    int last;
    int count() const { return last - first + 1; }
    friend bool operator==(const Stretch&, const Stretch&) = default;
};

// The exchanges of a full 1 kHz sweep over the range, settling exchange included.
int fullSweepExchanges(const sweepplan::Range& range);
// The exchanges of the stretches, each with its settling exchange.
int stretchExchanges(const std::vector<Stretch>& stretches);

// The stretches to measure after a coarse pass of `coarse` (the points in order, step
// `coarseStepMHz`), whose dips `analysis` gives, in rising order, overlapping or touching ones
// merged, inside the range. Always: the coarse step either side of each dip's lowest coarse
// points and of each of its 2:1 crossings. Then the crossings of 1.5:1 and of 3:1, one by one,
// while the coarse pass and all the stretches stay within the budget.
std::vector<Stretch> fineStretches(const sweepplan::Range& range, double coarseStepMHz,
                                   const std::vector<PointDetails>& coarse,
                                   const sweepanalysis::Analysis& analysis);

} // namespace resonanceplan
