#include "pointmeasure.h"

#include "quendral.h"
#include "sweepplan.h"

std::optional<MeasuredPoint> measurePoint(Quendral& module, double frequencyMHz, double kHz, bool linear) {
    const ExchangeOutcome outcome = module.exchange(kHz);
    if (!outcome.ok())
        return std::nullopt;
    const Reading& reading = *outcome.reading;
    const double value = sweepplan::plottedValue(reading.swr, linear);
    return MeasuredPoint{{static_cast<float>(frequencyMHz), static_cast<float>(value)},
                         {frequencyMHz, reading.swr, false, reading.forwardMillivolts, reading.reverseMillivolts}};
}
