#include "diagnosticsession.h"

#include "textformat.h"

DiagnosticSession::DiagnosticSession(Quendral& module) : module_(module) {
    needle_ = meter_.GetMeterVal(1).value_or(needle_);
}

void DiagnosticSession::SetFrequency(QStringView frequencyText) {
    const double kHz = textformat::readNumber(frequencyText) * 1000;
    AnalyserExchange& exchange = module_.exchange();
    // The first exchange only retunes the analyser: its reply is not read.
    const ExchangeOutcome retune = exchange.exchange(kHz);
    if (!retune.ok() && retune.kind != ExchangeOutcome::Kind::InvalidReply) {
        failed(retune);
        return;
    }
    const ExchangeOutcome sent = exchange.send(kHz);
    if (!sent.ok()) {
        failed(sent);
        return;
    }
    LogMessage(sent.sent);
    GetResponse();
}

void DiagnosticSession::LogMessage(QStringView message) {
    log_.LogMessage(message);
    changed();
}

void DiagnosticSession::GetResponse() {
    const ExchangeOutcome received = module_.exchange().receive();
    if (!received.ok()) {
        failed(received);
        return;
    }
    module_.PicTimeout = false;
    log_.Complete(received.reply, *received.reading);
    setNeedle(meter_.GetMeterVal(received.reading->swr));
    changed();
}

void DiagnosticSession::failed(const ExchangeOutcome& outcome) {
    module_.PicTimeout = outcome.kind == ExchangeOutcome::Kind::TimedOut || outcome.kind == ExchangeOutcome::Kind::PortLost;
    module_.report(outcome);
}

void DiagnosticSession::Clear() {
    log_.Clear();
    setNeedle(meter_.GetMeterVal(1));
    changed();
}

void DiagnosticSession::setNeedle(std::optional<int> position) {
    // A SWR beyond every row leaves the needle where it is.
    if (position)
        needle_ = *position;
}

void DiagnosticSession::changed() const {
    if (onChanged)
        onChanged();
}
