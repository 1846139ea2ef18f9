#include "sweepdata/pointmerge.h"

#include <cmath>

namespace {

// The points of one range are decimals of a few places, far coarser than this.
bool sameFrequency(double aMHz, double bMHz) {
    return std::abs(aMHz - bMHz) < 1e-7;
}

} // namespace

int mergePoints(std::vector<PointDetails>& points, const std::vector<PointDetails>& added) {
    const std::size_t held = points.size();
    std::size_t room =
        static_cast<std::size_t>(SweepData::Columns) > held ? SweepData::Columns - held : 0;
    std::vector<PointDetails> merged;
    merged.reserve(held + added.size());
    std::size_t c = 0;
    for (const PointDetails& point : added) {
        const double f = point.frequencyMHz;
        while (c < held && points[c].frequencyMHz < f && !sameFrequency(points[c].frequencyMHz, f))
            merged.push_back(points[c++]);
        if (c < held && sameFrequency(points[c].frequencyMHz, f)) {
            merged.push_back(point);
            ++c;
        } else if (room > 0) {
            merged.push_back(point);
            --room;
        }
    }
    for (; c < held; ++c)
        merged.push_back(points[c]);
    points = std::move(merged);
    return static_cast<int>(points.size());
}
