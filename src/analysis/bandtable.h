#pragma once

#include "analysis/bandplan.h"
#include "analysis/sweepanalysis.h"
#include "sweepdata/sweepdetails.h"

#include <QString>

#include <optional>
#include <vector>

// Whether an antenna is usable on each band: one row a band, from the points measured inside it.
namespace bandtable {

// Usable over the whole band below 2:1, over part of it, not at all; measured only in part (an
// edge not reached) without a reading below 2:1; or no point measured in it.
enum class Verdict { Whole, Partly, Not, PartlyMeasured, Unmeasured };

// The part of a band below an SWR, by linear interpolation between the points.
struct Coverage {
    double kHz = 0;
    double percent = 0; // of the band's width
};

// SWR values: infinite where the readings were equal (a point known only to be at the clip limit).
struct Row {
    bandplan::Band band;
    int points = 0;
    std::optional<double> lowestSwr;
    double lowestMHz = 0;
    bool fitted = false;             // the lowest is a dip's fitted minimum, not a reading
    std::optional<double> swrAtLow;  // at the lower edge, where a point lies on it
    std::optional<double> swrAtHigh; // at the upper edge, where a point lies on it
    std::optional<double> worstSwr;  // the highest inside the band
    Coverage under2;
    Coverage under1_5;
    Verdict verdict = Verdict::Unmeasured;
};

constexpr double UsableSwr = 2;
constexpr double GoodSwr = 1.5;

// A row for each band, from `points` (in rising frequency, as a sweep holds them) and their
// analysis: the deepest fitted dip minimum in a band stands for its lowest SWR where the readings
// go no lower than the noise about it. The part below an SWR is measured between the points only.
// A band counts as usable over its whole width only where points stand on both its edges.
std::vector<Row> table(const std::vector<bandplan::Band>& bands,
                       const std::vector<PointDetails>& points,
                       const sweepanalysis::Analysis& analysis);

// The usable points that lie in the band (on its edges included), in rising frequency.
std::vector<const PointDetails*> pointsIn(const bandplan::Band& band,
                                          const std::vector<PointDetails>& points);

// "whole band below 2:1", "part of the band below 2:1", "not below 2:1", "not measured".
QString verdictText(Verdict verdict);

} // namespace bandtable
