#pragma once

#include "tune/tuneupdate.h"

#include <QString>

#include <optional>

// The texts of Tune's readout for one update: what the window shows in large type and around it.
struct TuneReadout {
    QString frequency;    // "14.183 MHz"
    QString resonanceSwr; // "SWR 1.21"
    QString targetSwr;    // "SWR 1.35 at the target, 14.175 MHz"
    QString bandwidth;    // "2:1 width 738 kHz", or that the dip does not reach 2:1
    QString offset;       // "+8 kHz (+0.06 %) from the target"
    QString movement;     // an arrow the way the resonance moves; empty while it stands
    QString advice;       // "Shorten by 1.4 %"
    QString cut;          // "Cut 28.6 cm", with an element length
    QString status;       // empty while the dip is followed

    // Below this the resonance counts as standing still.
    static constexpr double StillKHzPerSecond = 2;

    static TuneReadout of(const TuneUpdate& update, std::optional<double> elementLengthM);
};
