#include "sweep/displayconversion.h"

#include "sweepdata/sweepplan.h"

#include <algorithm>
#include <cmath>

namespace displayconversion {

float convertedValue(const SweepPoint& point, const PointDetails* details, bool toLinear) {
    // Details belong to the column only while they name its frequency: columns beyond the running
    // pass of a repeating sweep still hold the pass before.
    if (details && static_cast<float>(details->frequencyMHz) == point.frequencyMHz)
        return static_cast<float>(sweepplan::plottedValue(details->swr, toLinear));
    const double swr = toLinear ? std::pow(10.0, static_cast<double>(point.value)) : point.value;
    return static_cast<float>(sweepplan::plottedValue(swr, toLinear));
}

void convertTable(SweepData& table, const std::vector<PointDetails>& details, bool toLinear) {
    const int count = table.pointCount();
    for (int n = 0; n < count; ++n) {
        const auto index = static_cast<std::size_t>(n);
        const PointDetails* known = index < details.size() ? &details[index] : nullptr;
        table[n].value = convertedValue(table[n], known, toLinear);
    }
}

} // namespace displayconversion
