#include "diagnosticsession.h"

#include "textformat.h"

DiagnosticSession::DiagnosticSession(Quendral& module) : module_(module) {
    needle_ = meter_.GetMeterVal(1).value_or(needle_);
}

void DiagnosticSession::SetFrequency(QStringView frequencyText) {
    const double kHz = textformat::readNumber(frequencyText) * 1000;
    if (!module_.Retune(kHz))
        return;
    QString sent;
    if (!module_.SendFrequency(kHz, sent))
        return;
    LogMessage(sent);
    GetResponse();
}

void DiagnosticSession::LogMessage(QStringView message) {
    log_.LogMessage(message);
    changed();
}

void DiagnosticSession::GetResponse() {
    const ExchangeOutcome received = module_.Receive();
    if (!received.ok())
        return;
    log_.Complete(received.reply, *received.reading);
    setNeedle(meter_.GetMeterVal(received.reading->swr));
    changed();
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
