#pragma once

#include "tune/tuneupdate.h"

#include <optional>

// The pitch of Tune's tone. It rises one octave for each unit of SWR: 400 Hz at 1.0, 800 Hz at
// 2.0, 1,600 Hz at 3.0 and above, so that equal steps of SWR sound as equal musical steps and the
// ear hears a change as well near a match as far from one.
namespace tonepitch {

constexpr double LowestHz = 400;
constexpr double HighestHz = 1600;
// The SWR from which the tone stays at its highest.
constexpr double HighestSwr = 3.0;

// Which SWR of an update the tone follows.
enum class Follow {
    AtTarget,    // as measured at the target frequency
    AtResonance, // at the fitted resonance
};

// The pitch for an SWR: 400 Hz at 1.0 and below, 1,600 Hz at 3.0 and above, infinity included.
double pitchHz(double swr);

// The SWR the tone follows in an update; nothing while the resonance is lost (not Following),
// where the update has no such SWR, or where it is not a number.
std::optional<double> followedSwr(const TuneUpdate& update, Follow follow);

// The pitch for an update; nothing where the tone is to be silent.
std::optional<double> pitchHz(const TuneUpdate& update, Follow follow);

} // namespace tonepitch
