#include "diagnosticsession.h"

#include "textformat.h"

DiagnosticSession::DiagnosticSession(Quendral& module) : module_(module) {
    needle_ = meter_.GetMeterVal(1).value_or(needle_);
}

void DiagnosticSession::SetFrequency(QStringView frequencyText) {
    const double kHz = textformat::readNumber(frequencyText) * 1000;
    QString sent;
    // A frequency whose word cannot be formed is refused here, before anything goes out.
    if (!module_.SendFrequency(kHz, sent))
        return;
    module_.ReadResponse();
    if (module_.PicTimeout)
        return;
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
    const QString reply = module_.ReadResponse();
    if (module_.PicTimeout)
        return;
    QString error;
    const auto reading = Quendral::DecodeReply(reply, &error);
    if (!reading) {
        module_.reporter().showMessage(error);
        return;
    }
    log_.Complete(reply, *reading);
    setNeedle(meter_.GetMeterVal(reading->swr));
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
