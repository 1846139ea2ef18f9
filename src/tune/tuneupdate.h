#pragma once

#include <optional>

// What one update of Tune found: where the followed resonance is, how deep and wide its dip, and
// how it stands against the target.
struct TuneUpdate {
    enum class State {
        Following, // the dip is where the update measured
        Searching, // the dip left what the updates measure: the search widens
        NoDip,     // the search went over the whole range and found nothing like a dip
    };
    State state = State::Following;
    // Since Tune began, on the link's clock.
    double seconds = 0;
    // The fitted resonance and its one-sigma uncertainty; valid while Following.
    double resonanceMHz = 0;
    double uncertaintyKHz = 0;
    // The SWR at the resonance (of the fitted curve) and as measured at the target.
    double resonanceSwr = 0;
    std::optional<double> targetSwr;
    // The width of the dip below 2:1, where it reaches below 2:1.
    std::optional<double> bandwidthKHz;
    double targetMHz = 0;
    // How fast the resonance moves, from the last updates: positive upward.
    double movingKHzPerSecond = 0;
    // The exchanges this update took.
    int exchanges = 0;
};
