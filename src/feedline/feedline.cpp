#include "feedline/feedline.h"

#include "feedline/cabletable.h"

#include <algorithm>

namespace {
// Linear between the measured points, nothing outside them.
std::optional<double> alongMeasured(const std::vector<LossPoint>& points, double frequencyMHz) {
    if (points.empty() || frequencyMHz < points.front().frequencyMHz ||
        frequencyMHz > points.back().frequencyMHz)
        return std::nullopt;
    const auto above =
        std::lower_bound(points.begin(), points.end(), frequencyMHz,
                         [](const LossPoint& p, double f) { return p.frequencyMHz < f; });
    if (above->frequencyMHz == frequencyMHz || above == points.begin())
        return above->lossDb;
    const LossPoint& a = *(above - 1);
    const LossPoint& b = *above;
    const double t = (frequencyMHz - a.frequencyMHz) / (b.frequencyMHz - a.frequencyMHz);
    return a.lossDb + t * (b.lossDb - a.lossDb);
}
} // namespace

double Feedline::lengthMetres() const {
    return unit == LengthUnit::Feet ? length * MetresPerFoot : length;
}

std::optional<double> Feedline::lossDb(double frequencyMHz) const {
    switch (kind) {
    case Kind::None:
        return 0.0;
    case Kind::Cable: {
        const cabletable::Cable* cable = cabletable::find(cableName);
        if (!cable)
            return std::nullopt;
        return cabletable::lossPer100m(*cable, frequencyMHz) * lengthMetres() / 100;
    }
    case Kind::Other: {
        if (otherFirst.frequencyMHz == otherSecond.frequencyMHz || otherFirst.frequencyMHz <= 0 ||
            otherSecond.frequencyMHz <= 0 || otherFirst.lossDb <= 0 || otherSecond.lossDb <= 0)
            return std::nullopt;
        std::vector<LossPoint> points{otherFirst, otherSecond};
        if (points[0].frequencyMHz > points[1].frequencyMHz)
            std::swap(points[0], points[1]);
        return lossinterpolation::powerLaw(points, frequencyMHz) * lengthMetres() / 100;
    }
    case Kind::Measured:
        return alongMeasured(measured, frequencyMHz);
    }
    return std::nullopt;
}
