#pragma once

#include "link/protocol/protocol.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The Diagnostic window's log: one fixed-column line of 100 characters per exchange, newest last.
class ExchangeLog {
  public:
    static constexpr int LineWidth = 100;
    static constexpr int MaxLines = 20;
    static constexpr int WordColumn = 1;
    static constexpr int ReplyColumn = 12;
    static constexpr int ForwardColumn = 24;
    static constexpr int ReverseColumn = 36;
    static constexpr int SwrColumn = 50;
    static constexpr int OverRangeColumn = 49; // ">100" ends where a formatted SWR would

    // The column headings over the log, trailing blanks removed.
    static QString columnHeadings();
    // A reading in millivolts as the log shows it: six characters right-aligned, then " mV".
    static QString millivoltField(double millivolts);
    // Writes the reply, both readings and the SWR over `line`.
    static QString completedLine(QStringView line, QStringView reply, const Reading& reading);

    // Appends a new line holding `message` from column 1.
    void logWord(QStringView message);
    // Appends a line of its own that no reply completes, then drops the oldest line once if the
    // log has grown past 20 lines.
    void logNote(QStringView note);
    // Completes the newest line with the reply and moves it to the end again, then drops the
    // oldest line once if the log has grown past 20 lines.
    void complete(QStringView reply, const Reading& reading);
    void clear() { lines_.clear(); }

    const QStringList& lines() const { return lines_; }

  private:
    QStringList lines_;
};
