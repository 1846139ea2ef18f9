#include "link/analysersession.h"

#include "numbertext/textformat.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

AnalyserSession::AnalyserSession(AnalyserLink& link, FailureReporter& reporter)
    : exchange_(link), reporter_(reporter),
      pump_([] { QCoreApplication::processEvents(QEventLoop::AllEvents); }), waiter_([](int msecs) {
          // A nested loop sleeps between events instead of spinning, and ends early when the
          // application quits (QCoreApplication::exit ends every running loop).
          QEventLoop loop;
          QTimer::singleShot(msecs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
          loop.exec();
      }) {}

void AnalyserSession::processEventsOnce() const {
    if (pump_)
        pump_();
}

ExchangeOutcome AnalyserSession::exchange(double frequencyKHz, Telling telling) {
    ExchangeOutcome outcome = exchange_.exchange(frequencyKHz);
    watchForLoss(outcome);
    if (telling == Telling::AtOnce)
        tell(outcome);
    return outcome;
}

ExchangeOutcome AnalyserSession::retune(double frequencyKHz) {
    ExchangeOutcome outcome = exchange(frequencyKHz, Telling::ByCaller);
    // The reading of a retune is not used, so what its characters are does not matter.
    if (outcome.kind == ExchangeOutcome::Kind::InvalidReply)
        outcome.kind = ExchangeOutcome::Kind::Done;
    tell(outcome);
    return outcome;
}

void AnalyserSession::pause(int msecs, const std::function<bool()>& endEarly) const {
    const std::int64_t start = exchange_.clockMs();
    processEventsOnce();
    for (;;) {
        if (quitting() || !waiter_ || (endEarly && endEarly()))
            break;
        const std::int64_t remaining = msecs - (exchange_.clockMs() - start);
        if (remaining <= 0)
            break;
        waiter_(static_cast<int>(endEarly ? std::min<std::int64_t>(remaining, PauseSliceMs)
                                          : remaining));
    }
}

void AnalyserSession::watchForLoss(const ExchangeOutcome& outcome) {
    if (outcome.kind == ExchangeOutcome::Kind::PortLost)
        markPortLost();
}

bool AnalyserSession::portReady() {
    if (!portLost_)
        return true;
    if (!quitting())
        reporter_.showMessage(portFailureMessage(QString()));
    return false;
}

void AnalyserSession::markPortLost() {
    if (quitting() || portLost_)
        return;
    portLost_ = true;
    if (portLostHandler_)
        portLostHandler_();
}

void AnalyserSession::tell(const ExchangeOutcome& outcome) {
    if (quitting())
        return;
    switch (outcome.kind) {
    case ExchangeOutcome::Kind::Done:
    case ExchangeOutcome::Kind::Quitting:
        break;
    case ExchangeOutcome::Kind::RefusedFrequency:
        reporter_.showMessage(refusedFrequencyMessage(outcome.frequencyKHz));
        break;
    case ExchangeOutcome::Kind::PortLost:
        reporter_.showMessage(portFailureMessage(outcome.failure));
        break;
    case ExchangeOutcome::Kind::TimedOut:
        reporter_.beep();
        // A device that sends more than asked for is told apart from one that is silent.
        reporter_.showMessage(outcome.tooMuch ? QString::fromUtf16(TimeoutMessage) + u'\n' +
                                                    QString::fromUtf16(OverlongMessage)
                                              : QString::fromUtf16(TimeoutMessage));
        break;
    case ExchangeOutcome::Kind::InvalidReply:
        reporter_.showMessage(protocol::invalidHexMessage(outcome.failure));
        break;
    }
}

QString AnalyserSession::refusedFrequencyMessage(double frequencyKHz) {
    // A typed frequency so large that it overflows in kHz is shown as the largest finite value.
    const double shown = std::isinf(frequencyKHz)
                             ? std::copysign(std::numeric_limits<double>::max(), frequencyKHz)
                             : frequencyKHz;
    return QStringLiteral("The frequency %1 kHz is beyond what the analyser can be tuned to; "
                          "nothing was sent.")
        .arg(textformat::generalForm(shown));
}

QString AnalyserSession::portFailureMessage(const QString& why) const {
    const QString message = why.isEmpty()
                                ? QStringLiteral("The analyser's port is not open.")
                                : QStringLiteral("The analyser's port failed: %1").arg(why);
    return portAdvice_.isEmpty() ? message : message + u'\n' + portAdvice_;
}
