#include "calibrationcycle.h"

#include "calibrationtexts.h"
#include "replywait.h"
#include "textformat.h"

QString CycleOutcome::forwardText() const { return calibration::readingText(reading.forwardMillivolts); }

QString CycleOutcome::reverseText() const { return calibration::readingText(reading.reverseMillivolts); }

double CalibrationCycle::frequencyKHz(QStringView frequencyMHzText) {
    return textformat::readNumber(frequencyMHzText) * 1000.0;
}

CycleOutcome CalibrationCycle::run(QStringView frequencyMHzText) {
    CycleOutcome outcome;
    outcome.reading = Reading{0, 0, 100};
    outcome.frequencyKHz = frequencyKHz(frequencyMHzText);

    const auto fail = [&outcome](CycleOutcome::Kind kind, QString message) {
        outcome.kind = kind;
        outcome.message = std::move(message);
        return outcome;
    };

    // Quendral::SendFrequency would report through a message box; a cycle only shows notices.
    const auto word = Quendral::FrequencyWord(outcome.frequencyKHz);
    if (!word)
        return fail(CycleOutcome::Kind::OutOfRange, QString::fromUtf16(calibration::OutOfRangeNotice));

    AnalyserLink& link = module_.link();
    if (!link.isOpen() || !link.write(Quendral::WordText(*word).toLatin1())) {
        module_.PicTimeout = true;
        return fail(CycleOutcome::Kind::PortLost, QString::fromUtf16(calibration::PortLostNotice));
    }

    module_.PicTimeout = false;
    QByteArray reply;
    switch (waitForReply(link, reply, Quendral::ReplyLength, Quendral::ReplyWaitMs)) {
    case ReplyWaitEnd::Complete:
        break;
    case ReplyWaitEnd::TimedOut:
        module_.PicTimeout = true;
        return fail(CycleOutcome::Kind::TimedOut, QString::fromUtf16(calibration::TimeoutNotice));
    case ReplyWaitEnd::Failed:
        module_.PicTimeout = true;
        return fail(CycleOutcome::Kind::PortLost, QString::fromUtf16(calibration::PortLostNotice));
    }

    QString error;
    const auto reading = Quendral::DecodeReply(QString::fromLatin1(reply), &error);
    if (!reading) {
        // An unreadable reply is a failed wait like a silent one.
        module_.PicTimeout = true;
        return fail(CycleOutcome::Kind::InvalidReply, error);
    }
    outcome.reading = *reading;
    outcome.message = calibration::swrText(reading->swr);
    return outcome;
}
