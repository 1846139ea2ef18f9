#pragma once

#include "analysis/resonancefit.h"
#include "sweepdata/sweepdetails.h"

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
    double frequencyMHz; // the SWR minimum: fitted where the fit holds, else the middle of a run
                         // of equal lowest values, or refined by a parabola through the points
                         // either side of a single lowest one
    double minimumSwr;   // the fitted curve's there, else the lowest reading's
    int index;           // the point of the lowest reading (the middle of a run of equal values)
    std::vector<Bandwidth> bandwidths; // for each level the minimum lies below
    std::optional<resonancefit::Fit> fit =
        std::nullopt; // nothing: the fit failed and the centre is the readings'
};

struct Analysis {
    std::vector<Dip> dips;
    // The lowest SWR and where it lies, as the report under the scope, this analysis and Marker on
    // Lowest SWR and quendral-sweep all name it: the lowest of the dips' minima, each the fitted
    // one where the fit holds, else the dip's lowest reading (the middle one of a flat bottom);
    // with no dip, the first lowest reading.
    std::optional<double> lowestSwr;
    double lowestFrequencyMHz = 0;
    bool lowestFitted = false; // the lowest SWR is a dip's fitted minimum, not a reading
    // Points of a loaded file that no analyser could have given, not analysed.
    int leftOut = 0;
    // Points after the frequencies stop rising (the rest of an earlier, longer pass), not analysed.
    int staleTail = 0;
};

// The rise of SWR that must stand between a dip's lowest reading and the curve either side of it:
// some counts of the readings' own resolution at that point, so that noise of a few counts makes
// no dip.
double prominenceNeeded(const PointDetails& lowest);
// The scatter of SWR from point to point about the curve near `index`: the median size of the
// second differences within 40 points either way; 0 where there are fewer. A dip must also rise
// well above it where the readings are not known (a loaded file).
double scatterNear(const std::vector<PointDetails>& points, int index);

// Every dip below SWR 3: a minimum of the unclipped SWR (a run of equal values counting once)
// that the curve rises from by at least prominenceNeeded(): on both sides up to a lower minimum,
// on the one side that meets a lower minimum, or (where neither does) on either side. Its minimum
// is fitted to the points of its flanks (up to SWR 4, clipped ones left out); where the fit fails,
// it is the lowest reading's, taken from the fine points alone where the dip holds some (measured
// after a coarser pass to locate it). The lowest SWR is as Analysis::lowestSwr says. Unusable
// points are left out and counted.
Analysis analyse(const std::vector<PointDetails>& points);

// The analysis as a table of fixed-pitch columns.
QString formatAnalysis(const Analysis& analysis);

} // namespace sweepanalysis
