#pragma once

#include "diagnostic/exchangelog.h"
#include "diagnostic/metertable.h"
#include "link/analysersession.h"

#include <QStringList>
#include <QStringView>

#include <functional>

// What the Diagnostic window does, apart from showing it: exchanges at one typed frequency, each
// logged as a line and shown on the needle meter.
class DiagnosticSession {
  public:
    explicit DiagnosticSession(AnalyserSession& analyser);

    // Retunes the analyser to the frequency typed in MHz with one exchange whose reply is not
    // used, then makes the measured exchange: logs the word sent and completes the line with
    // the reply. On a timeout or an invalid reply the line keeps only the word sent and the
    // needle stays.
    void setFrequency(QStringView frequencyText);
    // Appends a line holding `message` (the word sent) from column 1.
    void logWord(QStringView message);
    // Empties the log and returns the needle to the SWR 1 mark.
    void clear();

    std::optional<int> needlePosition(double swr) const { return meter_.needlePosition(swr); }
    const QStringList& lines() const { return log_.lines(); }
    int needle() const { return needle_; }

    // Called after every change of the log or the needle, so a view can follow before a
    // message box holds the exchange up.
    std::function<void()> onChanged;

    // The log's note line for characters that came in between exchanges and were dropped.
    static QString droppedNote(qint64 characters);

  private:
    void noteDropped(qint64 characters);
    void setNeedle(std::optional<int> position);
    void changed() const;

    AnalyserSession& analyser_;
    MeterTable meter_;
    ExchangeLog log_;
    int needle_ = 0;
};
