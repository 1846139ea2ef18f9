#pragma once

#include <vector>

// A line's matched loss at one frequency.
struct LossPoint {
    double frequencyMHz = 0;
    double lossDb = 0;
    bool operator==(const LossPoint&) const = default;
};

namespace lossinterpolation {

// The loss at `frequencyMHz` from points in rising frequency. A line's loss grows as a power of
// the frequency (the conductors' as its square root, the dielectric's in proportion), so between
// two points it is a straight line in log(loss) against log(frequency), and past the last point
// that line goes on. Below the first point the conductors' loss rules, and the loss falls as the
// square root of the frequency; at 0 Hz there is none. Nothing for no points.
double powerLaw(const std::vector<LossPoint>& points, double frequencyMHz);

} // namespace lossinterpolation
