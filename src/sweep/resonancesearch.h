#pragma once

#include "analysis/resonanceplan.h"

#include <vector>

class SweepEngine;

// Find Resonances: a coarse pass over the range at the automatic step, told and stored as any
// pass; then a few points at each dip it shows, placed as the readings come (see DipLocator),
// each dip's after a settling exchange, told as they come and merged into the sweep once they
// are all in.
class ResonanceSearch {
  public:
    explicit ResonanceSearch(SweepEngine& engine) : engine_(engine) {}

    // The whole search; true when it ran to its end, false when an exchange failed, it was
    // stopped, or the program is ending.
    bool run();
    // The plans of the dips of the last search's coarse pass.
    const std::vector<resonanceplan::DipPlan>& plans() const { return plans_; }

  private:
    SweepEngine& engine_;
    std::vector<resonanceplan::DipPlan> plans_;
};
