#pragma once

#include "sweepdata/sweepdetails.h"

#include <vector>

// Merges `added` (in rising frequency) into the points of a pass, in frequency order. An added
// point at the frequency of one already there replaces it; added points beyond what the sweep
// table's columns hold are left out, from the highest frequency down. Returns the number of
// points now held.
int mergePoints(std::vector<PointDetails>& points, const std::vector<PointDetails>& added);
