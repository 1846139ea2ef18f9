#pragma once

#include "sweepdata/sweepdetails.h"

#include <optional>
#include <vector>

class AnalyserSession;

// One point of any pass: the exchange at the point's frequency (a failure is told to the user).
// Nothing when the exchange failed. With
// `readings` above 1, as many exchanges at the frequency, combined as the median of the raw
// forward and of the raw reverse counts before they are converted.
std::optional<PointDetails> measurePoint(AnalyserSession& analyser, double frequencyMHz, double kHz,
                                         int readings = 1);

// The median of readings in counts: the middle one, or the mean of the two middle ones.
double medianCount(std::vector<int> counts);
// The count a reading in millivolts was converted from, and the millivolts of a count (a half
// count from the median of an even number of readings included).
int countOfMillivolts(double millivolts);
double millivoltsOfCount(double count);
