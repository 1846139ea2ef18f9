#pragma once

#include "sweepdata/sweepdata.h"
#include "sweepdata/sweepdetails.h"

#include <vector>

// A point as the sweep keeps it: the table's column and what is known of it.
struct MeasuredPoint {
    SweepPoint stored;
    PointDetails details;
};

// Merges `added` (in rising frequency) into a pass of `details.size()` points held in the first
// columns of `table`, in frequency order. An added point at the frequency of one already there
// replaces it; added points beyond what the table's columns hold are left out, from the highest
// frequency down. The column after the last point is zeroed, ending the data, when there is one.
// Returns the number of points now held.
int mergePoints(SweepData& table, std::vector<PointDetails>& details,
                const std::vector<MeasuredPoint>& added);
