#include "sweepdata/pointvalues.h"

#include <cmath>

namespace pointvalues {

namespace {
// Equal bridge readings give no SWR; the sweep stands 100 in for it.
bool infinite(const PointDetails& p) {
    if (p.forwardMillivolts && p.reverseMillivolts && *p.forwardMillivolts == *p.reverseMillivolts)
        return true;
    return !std::isfinite(p.swr);
}
} // namespace

Values of(const PointDetails& point) {
    Values v;
    v.bound = point.swrClipped;
    if (infinite(point)) {
        v.returnLossDb = 0;
        return v;
    }
    v.swr = point.swr;
    v.reflection = point.swr > 1 ? (point.swr - 1) / (point.swr + 1) : 0;
    if (v.reflection > 0)
        v.returnLossDb = -20 * std::log10(v.reflection);
    v.reflectedPercent = v.reflection * v.reflection * 100;
    return v;
}

bool clipped(const PointDetails& point, bool linear) {
    if (point.swrClipped || infinite(point))
        return true;
    return point.swr > (linear ? SweepDetails::LinearClip : SweepDetails::LogarithmicClip);
}

} // namespace pointvalues
