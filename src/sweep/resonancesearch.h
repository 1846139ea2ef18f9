#pragma once

#include "analysis/resonanceplan.h"

#include <vector>

class SweepEngine;

// Find Resonances: a coarse pass over the range at the automatic step, told and stored as any
// pass; then, around each dip it shows, stretches measured at 1 kHz, each after a settling
// exchange, told as they come and merged into the sweep once they are all in.
class ResonanceSearch {
  public:
    explicit ResonanceSearch(SweepEngine& engine) : engine_(engine) {}

    // The whole search; true when it ran to its end, false when an exchange failed, it was
    // stopped, or the program is ending.
    bool run();
    // The stretches measured at 1 kHz by the last search.
    const std::vector<resonanceplan::Stretch>& stretches() const { return stretches_; }

  private:
    SweepEngine& engine_;
    std::vector<resonanceplan::Stretch> stretches_;
};
