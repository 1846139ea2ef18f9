#include "analysis/bandtable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bandtable {

namespace {
// How far below the fitted minimum a reading may lie and still be the fitted dip's noise.
constexpr double FitTolerance = 0.05;

// A point whose SWR is only known to be at the clip limit or above (the readings equal) counts
// as the highest of all.
double effectiveSwr(const PointDetails& point) {
    const bool equalReadings = point.forwardMillivolts && point.reverseMillivolts &&
                               *point.forwardMillivolts > 0 &&
                               *point.forwardMillivolts == *point.reverseMillivolts;
    return point.swrClipped || equalReadings ? std::numeric_limits<double>::infinity() : point.swr;
}

// How near an edge a point must lie to stand for it: a step of the band report or a little more.
double edgeReachMHz(const bandplan::Band& band) {
    return std::max(0.0015, 0.01 * (band.highMHz - band.lowMHz));
}

// A point on an edge counts as inside, whatever single precision did to its frequency.
constexpr double EdgeSlackMHz = 4e-6;

// The width below `threshold` of the segment from (f0, s0) to (f1, s1), in MHz.
double widthBelow(double f0, double s0, double f1, double s1, double threshold) {
    const bool below0 = s0 < threshold;
    const bool below1 = s1 < threshold;
    if (below0 && below1)
        return f1 - f0;
    if (!below0 && !below1)
        return 0;
    const double crossing = f0 + (f1 - f0) * (threshold - s0) / (s1 - s0);
    return below0 ? crossing - f0 : f1 - crossing;
}

Coverage coverage(const std::vector<const PointDetails*>& inside, const bandplan::Band& band,
                  double threshold) {
    const double widthMHz = band.highMHz - band.lowMHz;
    double belowMHz = 0;
    for (std::size_t i = 1; i < inside.size(); ++i)
        belowMHz += widthBelow(inside[i - 1]->frequencyMHz, effectiveSwr(*inside[i - 1]),
                               inside[i]->frequencyMHz, effectiveSwr(*inside[i]), threshold);
    belowMHz = std::clamp(belowMHz, 0.0, widthMHz);
    return {belowMHz * 1000, widthMHz > 0 ? 100 * belowMHz / widthMHz : 0};
}
} // namespace

std::vector<const PointDetails*> pointsIn(const bandplan::Band& band,
                                          const std::vector<PointDetails>& points) {
    std::vector<const PointDetails*> inside;
    for (const PointDetails& point : points)
        if (point.usable && point.frequencyMHz >= band.lowMHz - EdgeSlackMHz &&
            point.frequencyMHz <= band.highMHz + EdgeSlackMHz && !std::isnan(point.swr))
            inside.push_back(&point);
    std::stable_sort(inside.begin(), inside.end(),
                     [](const PointDetails* a, const PointDetails* b) {
                         return a->frequencyMHz < b->frequencyMHz;
                     });
    return inside;
}

std::vector<Row> table(const std::vector<bandplan::Band>& bands,
                       const std::vector<PointDetails>& points,
                       const sweepanalysis::Analysis& analysis) {
    std::vector<Row> rows;
    for (const bandplan::Band& band : bands) {
        Row row;
        row.band = band;
        const std::vector<const PointDetails*> inside = pointsIn(band, points);
        row.points = static_cast<int>(inside.size());
        if (!inside.empty()) {
            const auto [lowest, worst] = std::minmax_element(
                inside.begin(), inside.end(), [](const PointDetails* a, const PointDetails* b) {
                    return effectiveSwr(*a) < effectiveSwr(*b);
                });
            const double lowestReading = effectiveSwr(**lowest);
            row.lowestSwr = lowestReading;
            row.lowestMHz = (*lowest)->frequencyMHz;
            row.worstSwr = effectiveSwr(**worst);
            // The deepest fitted dip of the band, where the readings go no lower than their noise
            // about it: a reading a count or two below the fitted curve does not hide it.
            const sweepanalysis::Dip* deepest = nullptr;
            for (const sweepanalysis::Dip& dip : analysis.dips)
                if (dip.fit && dip.frequencyMHz >= band.lowMHz &&
                    dip.frequencyMHz <= band.highMHz &&
                    (!deepest || dip.minimumSwr < deepest->minimumSwr))
                    deepest = &dip;
            if (deepest &&
                lowestReading >= deepest->minimumSwr - FitTolerance * deepest->minimumSwr) {
                row.lowestSwr = deepest->minimumSwr;
                row.lowestMHz = deepest->frequencyMHz;
                row.fitted = true;
            }
            const double reach = edgeReachMHz(band);
            if (inside.front()->frequencyMHz <= band.lowMHz + reach)
                row.swrAtLow = effectiveSwr(*inside.front());
            if (inside.back()->frequencyMHz >= band.highMHz - reach)
                row.swrAtHigh = effectiveSwr(*inside.back());
            row.under2 = coverage(inside, band, UsableSwr);
            row.under1_5 = coverage(inside, band, GoodSwr);
            const auto below = [](const PointDetails* p) { return effectiveSwr(*p) < UsableSwr; };
            const bool bothEdges = row.swrAtLow && row.swrAtHigh;
            if (bothEdges && std::all_of(inside.begin(), inside.end(), below))
                row.verdict = Verdict::Whole;
            else if (std::any_of(inside.begin(), inside.end(), below))
                row.verdict = Verdict::Partly;
            else
                row.verdict = bothEdges ? Verdict::Not : Verdict::PartlyMeasured;
        }
        rows.push_back(row);
    }
    return rows;
}

QString verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Whole:
        return QStringLiteral("whole band below 2:1");
    case Verdict::Partly:
        return QStringLiteral("part of the band below 2:1");
    case Verdict::Not:
        return QStringLiteral("not below 2:1");
    case Verdict::PartlyMeasured:
        return QStringLiteral("band measured only in part");
    case Verdict::Unmeasured:
        break;
    }
    return QStringLiteral("not measured");
}

} // namespace bandtable
