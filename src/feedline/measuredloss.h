#pragma once

#include "feedline/lossinterpolation.h"
#include "sweepdata/sweepdetails.h"

#include <QString>

#include <vector>

// A line's loss from a sweep of it with its far end open or shorted: all that goes up the line
// comes back, so the return loss at the analyser is the loss there and back, and the one-way
// loss is half of it.
namespace measuredloss {

// Above this median return loss the far end takes power: a load, not an open or shorted line.
constexpr double LargestLineReturnLossDb = 20;

struct Result {
    std::vector<LossPoint> curve; // one-way loss in dB, in rising frequency
    QString error;                // why there is no curve; empty when there is one
};

// The curve from a sweep's points; points whose return loss is not known (clipped, unusable)
// are left out.
Result fromSweep(const std::vector<PointDetails>& points);

} // namespace measuredloss
