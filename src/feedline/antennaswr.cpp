#include "feedline/antennaswr.h"

#include <cmath>

namespace antennaswr {

AntennaSwr fromReflection(double analyserReflection, std::optional<double> lossDb) {
    if (!lossDb || !std::isfinite(*lossDb) || *lossDb < 0 || !std::isfinite(analyserReflection) ||
        analyserReflection < 0)
        return {};
    const double reflection = analyserReflection * std::pow(10.0, *lossDb / 10);
    if (reflection >= 1)
        return {AntennaSwr::State::BeyondLineLoss};
    return {AntennaSwr::State::Known, (1 + reflection) / (1 - reflection)};
}

AntennaSwr fromSwr(double analyserSwr, bool clipped, std::optional<double> lossDb) {
    if (clipped || std::isnan(analyserSwr) || analyserSwr < 1)
        return {};
    const double reflection = std::isinf(analyserSwr) ? 1.0 : (analyserSwr - 1) / (analyserSwr + 1);
    return fromReflection(reflection, lossDb);
}

AntennaSwr fromReadings(double forwardMillivolts, double reverseMillivolts,
                        std::optional<double> lossDb) {
    if (!(forwardMillivolts > 0) || reverseMillivolts < 0)
        return {};
    return fromReflection(reverseMillivolts / forwardMillivolts, lossDb);
}

} // namespace antennaswr
