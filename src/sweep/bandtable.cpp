/*
 * Works out for each band how the measured SWR lies inside it: the extremes, the values at the
 * edges, the share below two limits and a verdict. table() collects pointers to the usable points
 * of a band, sorts them by frequency and derives the row from that list, with coverage() adding up
 * widthBelow() over neighbouring pairs. The pointers lead into the caller's `points` and are used
 * only during the call. A band without usable points still gets a row, with its measured fields
 * left at their defaults.
 */
#include "bandtable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bandtable {

namespace {
// A point whose SWR is only known to be at the clip limit or above (the readings equal) counts
// as the highest of all.
double effectiveSwr(const PointDetails& point) {
    return point.swrClipped ? std::numeric_limits<double>::infinity() : point.swr;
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
    // Exactly one end is below here, so s1 and s0 differ and the division is sound. From 14.0 MHz
    // at 1.8 to 14.1 MHz at 2.2, the limit 2 is crossed at 14.05, which leaves 0.05 MHz below.
    const double crossing = f0 + (f1 - f0) * (threshold - s0) / (s1 - s0);
    return below0 ? crossing - f0 : f1 - crossing;
}

Coverage coverage(const std::vector<const PointDetails*>& inside, const bandplan::Band& band, double threshold) {
    const double widthMHz = band.highMHz - band.lowMHz;
    double belowMHz = 0;
    if (inside.size() == 1) {
        // A single point has no neighbour to interpolate to, so it speaks for the whole band.
        belowMHz = inside.front()->swr < threshold ? widthMHz : 0;
    } else {
        for (std::size_t i = 1; i < inside.size(); ++i)
            belowMHz += widthBelow(inside[i - 1]->frequencyMHz, inside[i - 1]->swr, inside[i]->frequencyMHz,
                                   inside[i]->swr, threshold);
    }
    // Points let in by the edge slack can make the sum slightly wider than the band; the clamp
    // keeps the share within 100 %.
    belowMHz = std::clamp(belowMHz, 0.0, widthMHz);
    return {belowMHz * 1000, widthMHz > 0 ? 100 * belowMHz / widthMHz : 0};
}
} // namespace

std::vector<Row> table(const std::vector<bandplan::Band>& bands, const std::vector<PointDetails>& points,
                       const sweepanalysis::Analysis& analysis) {
    std::vector<Row> rows;
    for (const bandplan::Band& band : bands) {
        Row row;
        row.band = band;
        std::vector<const PointDetails*> inside;
        for (const PointDetails& point : points)
            if (point.usable && point.frequencyMHz >= band.lowMHz - EdgeSlackMHz &&
                point.frequencyMHz <= band.highMHz + EdgeSlackMHz && !std::isnan(point.swr))
                inside.push_back(&point);
        std::stable_sort(inside.begin(), inside.end(),
                         [](const PointDetails* a, const PointDetails* b) { return a->frequencyMHz < b->frequencyMHz; });
        row.points = static_cast<int>(inside.size());
        if (!inside.empty()) {
            // NaN was filtered out above because it would break this ordering. Among equal lowest
            // values the one at the lowest frequency is taken.
            const auto [lowest, worst] =
                std::minmax_element(inside.begin(), inside.end(), [](const PointDetails* a, const PointDetails* b) {
                    return effectiveSwr(*a) < effectiveSwr(*b);
                });
            row.lowestSwr = effectiveSwr(**lowest);
            row.lowestMHz = (*lowest)->frequencyMHz;
            row.worstSwr = effectiveSwr(**worst);
            // A fitted minimum can lie between two points, so it replaces the measured one where
            // it is no higher. Of several dips in the band the lowest wins.
            for (const sweepanalysis::Dip& dip : analysis.dips)
                if (dip.fit && dip.frequencyMHz >= band.lowMHz && dip.frequencyMHz <= band.highMHz &&
                    dip.minimumSwr <= *row.lowestSwr) {
                    row.lowestSwr = dip.minimumSwr;
                    row.lowestMHz = dip.frequencyMHz;
                    row.fitted = true;
                }
            row.swrAtLow = effectiveSwr(*inside.front());
            row.swrAtHigh = effectiveSwr(*inside.back());
            row.under2 = coverage(inside, band, UsableSwr);
            row.under1_5 = coverage(inside, band, GoodSwr);
            const bool allBelow = std::all_of(inside.begin(), inside.end(),
                                              [](const PointDetails* p) { return p->swr < UsableSwr; });
            // Whole is judged on the measured points, Partly also on a fitted dip: points at 2.05
            // around a dip fitted at 1.95 give Partly.
            row.verdict = allBelow ? Verdict::Whole : *row.lowestSwr < UsableSwr ? Verdict::Partly : Verdict::Not;
        }
        rows.push_back(row);
    }
    return rows;
}

QString verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Whole: return QStringLiteral("whole band below 2:1");
    case Verdict::Partly: return QStringLiteral("part of the band below 2:1");
    case Verdict::Not: return QStringLiteral("not below 2:1");
    case Verdict::Unmeasured: break;
    }
    return QStringLiteral("not measured");
}

} // namespace bandtable
