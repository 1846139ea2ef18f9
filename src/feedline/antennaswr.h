#pragma once

#include <optional>

// The SWR at the antenna from the one at the analyser and the line's one-way matched loss L in
// dB: the reflection is weakened by L going up the line and again coming back, so
// |Γ_antenna| = |Γ_analyser| · 10^(L/10), with no phase needed.
namespace antennaswr {

struct AntennaSwr {
    enum class State {
        Known,
        // |Γ_antenna| would reach 1 or more: the reading says less than the line's loss takes.
        BeyondLineLoss,
        // The reading or the loss is not known (an SWR clipped by a display, a loss outside a
        // measured curve).
        Unknown,
    };
    State state = State::Unknown;
    double swr = 0; // only for State::Known
    bool operator==(const AntennaSwr&) const = default;
};

// From |Γ| at the analyser (0 to 1).
AntennaSwr fromReflection(double analyserReflection, std::optional<double> lossDb);
// From the SWR at the analyser; infinite for |Γ| = 1. `clipped`: only a limit of it is known.
// Where the bridge's readings are at hand, fromReadings is the exact one: the SWR the sweep makes
// of equal readings is 100, not infinite.
AntennaSwr fromSwr(double analyserSwr, bool clipped, std::optional<double> lossDb);
// From the bridge's forward and reverse readings.
AntennaSwr fromReadings(double forwardMillivolts, double reverseMillivolts,
                        std::optional<double> lossDb);

} // namespace antennaswr
