#pragma once

#include "sweepdata/sweepdata.h"
#include "sweepdata/sweepdetails.h"

#include <vector>

// A change between Linear and Logarithmic applied to the points that already exist, so that the
// table holds one mode throughout and a save writes it under its settings line.
namespace displayconversion {

// The value plotted for a point in the other mode: from the unclipped SWR where `details` knows
// it for that column, else from the value stored in the mode being left.
float convertedValue(const SweepPoint& point, const PointDetails* details, bool toLinear);

// Converts every column up to the end of the data to the mode `toLinear`.
void convertTable(SweepData& table, const std::vector<PointDetails>& details, bool toLinear);

} // namespace displayconversion
