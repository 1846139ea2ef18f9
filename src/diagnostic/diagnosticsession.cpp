/*
 * Carries out the exchanges behind the Diagnostic window and keeps their log and needle position.
 * setFrequency() retunes first and measures only if that succeeded, then passes word and reply on
 * to the log and the SWR to the meter table. Each change ends in changed(), which lets a view
 * follow.
 */
#include "diagnostic/diagnosticsession.h"

#include "numbertext/textformat.h"

DiagnosticSession::DiagnosticSession(AnalyserSession& analyser) : analyser_(analyser) {
    needle_ = meter_.needlePosition(1).value_or(needle_);
}

void DiagnosticSession::setFrequency(QStringView frequencyText) {
    const double kHz = textformat::readNumber(frequencyText) * 1000;
    const ExchangeOutcome retuned = analyser_.retune(kHz);
    // The word's line goes into the log before a message about its reply holds the window up.
    const ExchangeOutcome measured =
        retuned.ok() ? analyser_.exchange(kHz, AnalyserSession::Telling::ByCaller)
                     : ExchangeOutcome{};
    // Stands before the word is logged, because complete() fills in the newest line and a note
    // added later would take the reply. It also precedes the returns, so dropped characters are
    // noted even when an exchange fails.
    noteDropped(retuned.staleCharacters + measured.staleCharacters);
    if (!retuned.ok())
        return;
    if (!measured.sent.isEmpty())
        logWord(measured.sent);
    if (!measured.ok()) {
        analyser_.tell(measured);
        return;
    }
    // The reading may be dereferenced only here, past the ok() test.
    log_.complete(measured.reply, *measured.reading);
    setNeedle(meter_.needlePosition(measured.reading->swr));
    changed();
}

QString DiagnosticSession::droppedNote(qint64 characters) {
    return QStringLiteral("(%1 character%2 received between exchanges dropped)")
        .arg(characters)
        .arg(characters == 1 ? QString() : QStringLiteral("s"));
}

void DiagnosticSession::noteDropped(qint64 characters) {
    if (characters <= 0)
        return;
    log_.logNote(droppedNote(characters));
    changed();
}

void DiagnosticSession::logWord(QStringView message) {
    log_.logWord(message);
    changed();
}

void DiagnosticSession::clear() {
    log_.clear();
    setNeedle(meter_.needlePosition(1));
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
