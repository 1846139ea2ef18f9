/*
 * Builds the fixed-column lines of the exchange log and limits their number. An exchange takes two
 * steps: logWord() appends a line with the word sent, and complete() takes that line off, writes
 * the reply and readings into it and puts it back.
 */
#include "diagnostic/exchangelog.h"

#include "numbertext/textformat.h"
#include "ui/texts/displaytexts.h"

using textformat::FixedColumnLine;

QString ExchangeLog::columnHeadings() {
    FixedColumnLine line(LineWidth);
    line.put(WordColumn, u"To PIC");
    line.put(ReplyColumn, u"From PIC");
    line.put(ForwardColumn, u"V Forward");
    line.put(ReverseColumn, u"V Reverse");
    line.put(SwrColumn, u"SWR");
    return line.rightTrimmed();
}

QString ExchangeLog::millivoltField(double millivolts) {
    return display::millivoltText(millivolts);
}

QString ExchangeLog::completedLine(QStringView line, QStringView reply, const Reading& reading) {
    FixedColumnLine out(LineWidth);
    // The old line goes in first, since the fields after it are written over its blanks.
    out.put(1, line);
    out.put(ReplyColumn, reply);
    out.put(ForwardColumn, millivoltField(reading.forwardMillivolts));
    out.put(ReverseColumn, millivoltField(reading.reverseMillivolts));
    out.put(reading.swr < display::SwrShownBelow ? SwrColumn : OverRangeColumn,
            display::swrText(reading.swr));
    return out.text();
}

void ExchangeLog::logWord(QStringView message) {
    FixedColumnLine line(LineWidth);
    line.put(WordColumn, message);
    // Nothing is dropped here: a log of 20 lines grows to 21, and complete() brings it back to 20.
    lines_.append(line.text());
}

void ExchangeLog::logNote(QStringView note) {
    logWord(note);
    if (lines_.size() > MaxLines)
        lines_.removeFirst();
}

void ExchangeLog::complete(QStringView reply, const Reading& reading) {
    // The log may be empty, for instance after clear(); the reply then gets a blank line of its
    // own.
    const QString working =
        lines_.isEmpty() ? QString(LineWidth, QLatin1Char(' ')) : lines_.takeLast();
    lines_.append(completedLine(working, reply, reading));
    if (lines_.size() > MaxLines)
        lines_.removeFirst();
}
