#include "diagnosticsession.h"

#include "textformat.h"

DiagnosticSession::DiagnosticSession(Quendral& module) : module_(module) {
    needle_ = meter_.GetMeterVal(1).value_or(needle_);
}

void DiagnosticSession::SetFrequency(QStringView frequencyText) {
    const double kHz = textformat::readNumber(frequencyText) * 1000;
    const qint64 droppedBefore = module_.staleCharactersDropped();
    const bool retuned = module_.Retune(kHz);
    QString sent;
    const bool wordSent = retuned && module_.SendFrequency(kHz, sent);
    // The note goes above the word's line, which the reply then completes.
    noteDropped(module_.staleCharactersDropped() - droppedBefore);
    if (!wordSent)
        return;
    LogMessage(sent);
    GetResponse();
}

QString DiagnosticSession::droppedNote(qint64 characters) {
    return QStringLiteral("(%1 character%2 received between exchanges dropped)")
        .arg(characters)
        .arg(characters == 1 ? QString() : QStringLiteral("s"));
}

void DiagnosticSession::noteDropped(qint64 characters) {
    if (characters <= 0)
        return;
    log_.LogNote(droppedNote(characters));
    changed();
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
