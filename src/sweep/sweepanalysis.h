#pragma once

#include "sweepdetails.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The dips of a swept SWR curve and their bandwidths.
namespace sweepanalysis {

constexpr double DipLimit = 3;
constexpr std::array<double, 3> BandwidthLevels = {1.5, 2, 3};

struct Bandwidth {
    double level;
    std::optional<double> lowerMHz; // nothing: the curve does not cross the level inside the sweep
    std::optional<double> upperMHz;
    std::optional<double> widthKHz() const;
    std::optional<double> percentOf(double centreMHz) const;
};

struct Dip {
    double frequencyMHz; // the middle of a run of equal lowest values, or refined by a parabola
                         // through the points either side of a single lowest one
    double minimumSwr;
    int index;           // the point of the minimum (the middle of a run of equal values)
    std::vector<Bandwidth> bandwidths; // for each level the minimum lies below
};

struct Analysis {
    std::vector<Dip> dips;
    std::optional<double> lowestSwr;
    double lowestFrequencyMHz = 0;
    // Points of a loaded file that no analyser could have given, not analysed.
    int leftOut = 0;
};

// Every dip below SWR 3: local minima of the unclipped SWR, a run of equal values counting once;
// of several minima inside one stretch below SWR 3 (ripples at the bottom of one dip) the lowest
// stands for the dip. Where the stretch holds fine points (measured at 1 kHz around the dip after
// a coarser pass), the dip is taken from those alone. Unusable points are left out and counted.
Analysis analyse(const std::vector<PointDetails>& points);

// The analysis as a table of fixed-pitch columns.
QString formatAnalysis(const Analysis& analysis);

} // namespace sweepanalysis
