#include "sweepdata/pointmerge.h"

#include <cmath>

namespace {

// The points of one range are decimals of a few places, far coarser than this.
bool sameFrequency(double aMHz, double bMHz) {
    return std::abs(aMHz - bMHz) < 1e-7;
}

} // namespace

int mergePoints(SweepData& table, std::vector<PointDetails>& details,
                const std::vector<MeasuredPoint>& added) {
    const std::size_t held = details.size();
    std::size_t room =
        static_cast<std::size_t>(SweepData::Columns) > held ? SweepData::Columns - held : 0;
    std::vector<MeasuredPoint> merged;
    merged.reserve(held + added.size());
    std::size_t c = 0;
    for (const MeasuredPoint& point : added) {
        const double f = point.details.frequencyMHz;
        while (c < held && details[c].frequencyMHz < f &&
               !sameFrequency(details[c].frequencyMHz, f)) {
            merged.push_back({table[static_cast<int>(c)], details[c]});
            ++c;
        }
        if (c < held && sameFrequency(details[c].frequencyMHz, f)) {
            merged.push_back(point);
            ++c;
        } else if (room > 0) {
            merged.push_back(point);
            --room;
        }
    }
    for (; c < held; ++c)
        merged.push_back({table[static_cast<int>(c)], details[c]});

    details.clear();
    const int count = static_cast<int>(merged.size());
    for (int column = 0; column < count; ++column) {
        table[column] = merged[static_cast<std::size_t>(column)].stored;
        details.push_back(merged[static_cast<std::size_t>(column)].details);
    }
    if (count < SweepData::Columns)
        table[count] = SweepPoint{};
    return count;
}
