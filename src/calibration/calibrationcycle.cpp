/*
 * Runs one exchange with the analyser and turns its result into readings and a line of text for
 * the window. run() begins with zero readings and the default kind, Measured, then changes only
 * what the result calls for.
 */
#include "calibration/calibrationcycle.h"

#include "calibration/calibrationtexts.h"
#include "numbertext/textformat.h"

QString CycleOutcome::forwardText() const {
    return calibration::readingText(reading.forwardMillivolts);
}

QString CycleOutcome::reverseText() const {
    return calibration::readingText(reading.reverseMillivolts);
}

// The box is in MHz and the exchange in kHz: "12.5" becomes 12500.
double CalibrationCycle::frequencyKHz(QStringView frequencyMHzText) {
    return textformat::readNumber(frequencyMHzText) * 1000.0;
}

CycleOutcome CalibrationCycle::run(QStringView frequencyMHzText) {
    CycleOutcome outcome;
    // Replaced only when the exchange is done, so after a failure the window shows zeros and not
    // the readings of an earlier cycle.
    outcome.reading = Reading{0, 0, 100};
    outcome.frequencyKHz = frequencyKHz(frequencyMHzText);

    const ExchangeOutcome exchanged =
        analyser_.exchange(outcome.frequencyKHz, AnalyserSession::Telling::ByCaller);
    switch (exchanged.kind) {
    case ExchangeOutcome::Kind::Done:
        // The reading is taken only in this case; the others leave it alone.
        outcome.reading = *exchanged.reading;
        outcome.message = calibration::swrText(exchanged.reading->swr);
        return outcome;
    case ExchangeOutcome::Kind::RefusedFrequency:
        outcome.kind = CycleOutcome::Kind::OutOfRange;
        outcome.message = QString::fromUtf16(calibration::OutOfRangeNotice);
        break;
    case ExchangeOutcome::Kind::PortLost:
        outcome.kind = CycleOutcome::Kind::PortLost;
        outcome.message = QString::fromUtf16(calibration::PortLostNotice);
        break;
    case ExchangeOutcome::Kind::Quitting:
        outcome.kind = CycleOutcome::Kind::Quitting;
        break;
    case ExchangeOutcome::Kind::TimedOut:
        outcome.kind = CycleOutcome::Kind::TimedOut;
        outcome.message = QString::fromUtf16(calibration::TimeoutNotice);
        break;
    case ExchangeOutcome::Kind::InvalidReply:
        outcome.kind = CycleOutcome::Kind::InvalidReply;
        outcome.message = protocol::invalidHexMessage(exchanged.failure);
        break;
    }
    return outcome;
}
