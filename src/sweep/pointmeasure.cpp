#include "sweep/pointmeasure.h"

#include "link/analysersession.h"
#include "link/protocol/protocol.h"

#include <algorithm>
#include <cmath>

double medianCount(std::vector<int> counts) {
    if (counts.empty())
        return 0;
    std::sort(counts.begin(), counts.end());
    const std::size_t middle = counts.size() / 2;
    return counts.size() % 2 ? counts[middle] : (counts[middle - 1] + counts[middle]) / 2.0;
}

// A reading N stands for floor(5000 N / 1024) millivolts, so N is the least whole number whose
// millivolts reach the reading's.
int countOfMillivolts(double millivolts) {
    return static_cast<int>(
        std::ceil(millivolts * protocol::ReadingSteps / protocol::FullScaleMillivolts - 1e-9));
}

double millivoltsOfCount(double count) {
    return std::floor(protocol::FullScaleMillivolts * count / protocol::ReadingSteps);
}

std::optional<PointDetails> measurePoint(AnalyserSession& analyser, double frequencyMHz, double kHz,
                                         int readings) {
    Reading reading;
    if (readings <= 1) {
        const ExchangeOutcome outcome = analyser.exchange(kHz);
        if (!outcome.ok())
            return std::nullopt;
        reading = *outcome.reading;
    } else {
        std::vector<int> forward;
        std::vector<int> reverse;
        for (int n = 0; n < readings; ++n) {
            const ExchangeOutcome outcome = analyser.exchange(kHz);
            if (!outcome.ok())
                return std::nullopt;
            forward.push_back(countOfMillivolts(outcome.reading->forwardMillivolts));
            reverse.push_back(countOfMillivolts(outcome.reading->reverseMillivolts));
        }
        reading.forwardMillivolts = millivoltsOfCount(medianCount(forward));
        reading.reverseMillivolts = millivoltsOfCount(medianCount(reverse));
        reading.swr = protocol::computeSwr(reading.forwardMillivolts, reading.reverseMillivolts);
    }
    return PointDetails{frequencyMHz, reading.swr, false, reading.forwardMillivolts,
                        reading.reverseMillivolts};
}
