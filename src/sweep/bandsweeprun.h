#pragma once

#include "analysis/bandsweep.h"

class AnalyserSession;
class SweepEngine;
class SweepHost;

// The band report's measurement: the points of a band plan, band after band, each band after a
// settling exchange at its lower edge, drawn and stored as they come as one pass (one progress
// line, one time left, one Stop Now). The table then holds every band's points in rising
// frequency, as a sweep with gaps between the bands.
class BandSweepRun {
  public:
    BandSweepRun(AnalyserSession& analyser, SweepHost& host, SweepEngine& engine)
        : analyser_(analyser), host_(host), engine_(engine) {}

    // True when every band was measured; false when an exchange failed, Stop Now was chosen or the
    // program is ending (what was measured stays). Ignored while this or another pass runs.
    bool run(const std::vector<bandsweep::Stretch>& plan);
    bool running() const { return running_; }

  private:
    AnalyserSession& analyser_;
    SweepHost& host_;
    SweepEngine& engine_;
    bool running_ = false;
};
