#pragma once

#include "analysis/bandplan.h"
#include "analysis/bandsweep.h"

#include <QString>

#include <optional>
#include <vector>

// What a command asks of the engine: the range as the lists give it, the step, the readings a
// point, and the kind of pass.
struct SweepRequest {
    enum class Kind {
        Sweep,      // pass after pass while `repeat` holds
        Resonances, // a coarse pass, then 1 kHz points around each dip
        Bands,      // the points of `bands`, one band after another, as one pass
        Tune,       // follows one resonance, update after update, until stopped
    };
    Kind kind = Kind::Sweep;
    QString startText;
    QString endText;
    float stepMHz = 0; // 0: automatic
    int averaging = 1;
    bool repeat = false;
    std::vector<bandsweep::Stretch> bands;
    // With Tune: the dip to follow (the selected marker's frequency) and the target as typed;
    // without them, the dip nearest the target, else the lowest, and the middle of the band
    // of the region's plan that holds the resonance, else of the range. How long it runs: 0 until
    // stopped.
    std::optional<double> followMHz;
    std::optional<double> targetMHz;
    bandplan::Region region = bandplan::Region::One;
    double forSeconds = 0;
};

// How a pass ended, with what its report line tells.
struct PassEnd {
    enum class How {
        Completed, // every point measured
        CutShort,  // ended after some points: a failed exchange, Stop Now
        Nothing,   // ended before its first point
    };
    How how = How::Nothing;
    SweepRequest::Kind kind = SweepRequest::Kind::Sweep;
    // The lowest reading of the pass and where; 1000 for both where it measured none.
    double lowestSwr = 1000;
    double lowestFrequencyMHz = 1000;
    double seconds = 0;
};
