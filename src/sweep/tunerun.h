#pragma once

#include "sweepdata/sweepdetails.h"

#include <deque>
#include <optional>
#include <vector>

class ResonanceSearch;
class SweepEngine;

// Tune: follows one resonance while the antenna is adjusted, update after update, each a handful
// of exchanges around the dip (ResonanceTracker says where), told as it comes and drawn into the
// sweep around the dip. Finds the dip first with Find Resonances where no sweep is there to take
// it from. Ends at Stop Now before its next exchange, at Stop after its update, after the time
// asked, or when an exchange fails, keeping what it measured.
class TuneRun {
  public:
    TuneRun(SweepEngine& engine, ResonanceSearch& search) : engine_(engine), search_(search) {}

    // True when it ended as asked (Stop, its time) rather than by a failure or Stop Now.
    bool run();
    // A target typed while Tune runs; nothing for the default.
    void setTarget(std::optional<double> targetMHz) { typedTargetMHz_ = targetMHz; }

  private:
    // The last updates' points in place of the sweep's from `lowMHz` to `highMHz`: out to where the
    // dip's flanks reach 4:1, so that no point measured before the dip moved is fitted with them.
    void draw(double lowMHz, double highMHz);

    SweepEngine& engine_;
    ResonanceSearch& search_;
    std::optional<double> typedTargetMHz_;
    // The points of the last updates, drawn in place of the sweep's around the dip.
    struct Shown {
        double seconds;
        std::vector<PointDetails> points;
    };
    std::deque<Shown> shown_;
};
