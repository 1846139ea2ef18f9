#pragma once

#include "analysis/bandsweep.h"

#include <QString>

#include <vector>

// What a command asks of the engine: the range as the lists give it, the step, the readings a
// point, and the kind of pass.
struct SweepRequest {
    enum class Kind {
        Sweep,      // pass after pass while `repeat` holds
        Resonances, // a coarse pass, then 1 kHz points around each dip
        Bands,      // the points of `bands`, one band after another, as one pass
    };
    Kind kind = Kind::Sweep;
    QString startText;
    QString endText;
    float stepMHz = 0; // 0: automatic
    int averaging = 1;
    bool repeat = false;
    std::vector<bandsweep::Stretch> bands;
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
