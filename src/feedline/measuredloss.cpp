#include "feedline/measuredloss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace measuredloss {

namespace {
// |Γ| of a point: from the readings where there are some, else from its SWR.
std::optional<double> reflectionOf(const PointDetails& point) {
    if (!point.usable || point.swrClipped)
        return std::nullopt;
    // The readings say more than the SWR made of them, which is 100 where they are equal.
    if (point.forwardMillivolts && point.reverseMillivolts) {
        if (!(*point.forwardMillivolts > 0))
            return std::nullopt; // no signal reached the bridge
        return std::min(1.0, *point.reverseMillivolts / *point.forwardMillivolts);
    }
    if (std::isinf(point.swr))
        return 1.0;
    if (!(point.swr >= 1))
        return std::nullopt;
    return (point.swr - 1) / (point.swr + 1);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

Result fromSweep(const std::vector<PointDetails>& points) {
    Result result;
    std::vector<double> returnLosses;
    for (const PointDetails& point : points) {
        const std::optional<double> reflection = reflectionOf(point);
        if (!reflection)
            continue;
        // A matched load gives no reflection at all: an infinite return loss.
        const double returnLossDb = *reflection > 0 ? -20 * std::log10(*reflection)
                                                    : std::numeric_limits<double>::infinity();
        returnLosses.push_back(returnLossDb);
        result.curve.push_back({point.frequencyMHz, returnLossDb / 2});
    }
    if (result.curve.empty()) {
        result.error = QStringLiteral("The sweep has no point whose return loss is known: measure "
                                      "the line again with its far end open or shorted.");
        return result;
    }
    if (median(returnLosses) > LargestLineReturnLossDb) {
        result.curve.clear();
        result.error = QStringLiteral("The sweep shows a load, not a line with its far end open or "
                                      "shorted: its median return loss is above %1 dB.")
                           .arg(LargestLineReturnLossDb);
        return result;
    }
    std::sort(result.curve.begin(), result.curve.end(), [](const LossPoint& a, const LossPoint& b) {
        return a.frequencyMHz < b.frequencyMHz;
    });
    // A curve cannot hold an infinite loss: such a point says only that the line is no line.
    std::erase_if(result.curve, [](const LossPoint& p) { return !std::isfinite(p.lossDb); });
    return result;
}

} // namespace measuredloss
