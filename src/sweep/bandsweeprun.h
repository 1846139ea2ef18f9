#pragma once

#include "analysis/bandsweep.h"

#include <vector>

class SweepEngine;

// The band report's measurement: the points of a band plan, band after band, each band after a
// settling exchange at its lower edge, told and stored as they come as one pass (one progress
// line, one time left, one Stop Now). The sweep then holds every band's points in rising
// frequency, as a sweep with gaps between the bands.
class BandSweepRun {
  public:
    explicit BandSweepRun(SweepEngine& engine) : engine_(engine) {}

    // True when every band was measured; false when an exchange failed, Stop Now was chosen or the
    // program is ending (what was measured stays).
    bool run(const std::vector<bandsweep::Stretch>& plan);

  private:
    SweepEngine& engine_;
};
