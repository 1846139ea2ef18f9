#include "sweepdetails.h"

#include <cmath>

void SweepDetails::set(int column, const PointDetails& details) {
    if (column < 0 || column >= SweepData::Columns)
        return;
    const auto index = static_cast<std::size_t>(column);
    // A pass writes its columns in order; a later pass starts again at 0 and ends the data there.
    if (index < points_.size())
        points_.resize(index);
    points_.push_back(details);
}

SweepDetails SweepDetails::fromStored(const SweepData& data, bool linear) {
    SweepDetails details;
    const int count = data.pointCount();
    details.points_.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        const double value = data[n].value;
        PointDetails p;
        p.frequencyMHz = data[n].frequencyMHz;
        p.swr = linear ? value : std::pow(10.0, value);
        const double limit = linear ? LinearClip : LogarithmicClip;
        // Values were stored in single precision; a clipped one sits at the limit to within that.
        p.swrClipped = std::abs(p.swr - limit) <= limit * 1e-6 || p.swr > limit;
        details.points_.push_back(p);
    }
    return details;
}
