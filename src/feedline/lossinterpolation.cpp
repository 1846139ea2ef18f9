#include "feedline/lossinterpolation.h"

#include <cmath>

namespace lossinterpolation {

namespace {
double alongLogLog(const LossPoint& a, const LossPoint& b, double frequencyMHz) {
    if (a.lossDb <= 0 || b.lossDb <= 0 || a.frequencyMHz <= 0 || b.frequencyMHz == a.frequencyMHz)
        return a.lossDb;
    const double exponent =
        std::log(b.lossDb / a.lossDb) / std::log(b.frequencyMHz / a.frequencyMHz);
    return a.lossDb * std::pow(frequencyMHz / a.frequencyMHz, exponent);
}
} // namespace

double powerLaw(const std::vector<LossPoint>& points, double frequencyMHz) {
    if (points.empty() || frequencyMHz <= 0)
        return 0;
    const LossPoint& first = points.front();
    if (frequencyMHz <= first.frequencyMHz)
        return first.lossDb * std::sqrt(frequencyMHz / first.frequencyMHz);
    if (points.size() == 1)
        return first.lossDb * std::sqrt(frequencyMHz / first.frequencyMHz);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (frequencyMHz <= points[i].frequencyMHz)
            return alongLogLog(points[i - 1], points[i], frequencyMHz);
    }
    return alongLogLog(points[points.size() - 2], points.back(), frequencyMHz);
}

} // namespace lossinterpolation
