#include "sweepdata/sweepdetails.h"

#include "link/protocol/protocol.h"

#include <cmath>

namespace {

bool tunable(double frequencyMHz) {
    return frequencyMHz >= 0 && protocol::frequencyWord(frequencyMHz * 1000).has_value();
}

// A stored value lies between SWR 1 and the clip limit, to within single precision.
bool possible(double value, bool linear) {
    constexpr double Slack = 1e-6;
    const double lowest = linear ? 1 : 0;
    const double highest =
        linear ? SweepDetails::LinearClip : std::log10(SweepDetails::LogarithmicClip);
    return std::isfinite(value) && value >= lowest - Slack && value <= highest * (1 + Slack);
}

} // namespace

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
        p.usable = tunable(p.frequencyMHz) && possible(value, linear);
        details.points_.push_back(p);
    }
    return details;
}
