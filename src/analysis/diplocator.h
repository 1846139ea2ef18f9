#pragma once

#include "analysis/resonanceplan.h"
#include "sweepdata/sweepplan.h"

#include <optional>
#include <vector>

// The fine points of one dip of a search for resonances, one at a time, each placed from what the
// ones before it read: first each flank's crossing of the plan's level, bisected between its
// coarse points; then, from the two crossings, the points across the bottom and the flank pairs.
// The centre between the crossings is their geometric mean, where a series resonance has its
// minimum; the half-width is half their distance. With one crossing (a dip at the end of the
// range), the points go from the lowest coarse point to a little past the crossing. Every
// frequency is a whole number of hertz inside the range: a point that would fall past one of its
// ends is mirrored about that end.
class DipLocator {
  public:
    DipLocator(const resonanceplan::DipPlan& plan, const sweepplan::Range& range);

    // The frequency to measure next; nothing once the plan's points are all measured.
    std::optional<double> nextMHz() const;
    // The reading of that point, at the frequency the analyser was tuned to.
    void take(double frequencyMHz, double swr);

    // Where each flank crosses the level, once its bisections are done.
    std::optional<double> lowerCrossingMHz() const;
    std::optional<double> upperCrossingMHz() const;

  private:
    struct Flank {
        std::optional<resonanceplan::Bracket> bracket;
        int bisected = 0;
        bool bisecting() const { return bracket && bisected < resonanceplan::Bisections; }
        std::optional<double> crossingMHz(double level) const;
    };
    Flank* bisecting();
    const Flank* bisecting() const;
    std::vector<double> placed() const;

    resonanceplan::DipPlan plan_;
    sweepplan::Range range_;
    Flank lower_;
    Flank upper_;
    std::vector<double> placed_;
    std::size_t placedTaken_ = 0;
};
