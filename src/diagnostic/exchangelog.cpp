#include "exchangelog.h"

#include "textformat.h"

using textformat::FixedColumnLine;

QString ExchangeLog::ColumnHeadings() {
    FixedColumnLine line(LineWidth);
    line.put(WordColumn, u"To PIC");
    line.put(ReplyColumn, u"From PIC");
    line.put(ForwardColumn, u"V Forward");
    line.put(ReverseColumn, u"V Reverse");
    line.put(SwrColumn, u"SWR");
    return line.rightTrimmed();
}

QString ExchangeLog::MillivoltField(double millivolts) {
    return textformat::formatPattern(millivolts, u"@@@@@@") + QStringLiteral(" mV");
}

QString ExchangeLog::CompletedLine(QStringView line, QStringView reply, const Reading& reading) {
    FixedColumnLine out(LineWidth);
    out.put(1, line);
    out.put(ReplyColumn, reply);
    out.put(ForwardColumn, MillivoltField(reading.forwardMillivolts));
    out.put(ReverseColumn, MillivoltField(reading.reverseMillivolts));
    if (reading.swr < 100)
        out.put(SwrColumn, textformat::formatPattern(reading.swr, u"##.0"));
    else
        out.put(OverRangeColumn, u">100");
    return out.text();
}

void ExchangeLog::LogMessage(QStringView message) {
    FixedColumnLine line(LineWidth);
    line.put(WordColumn, message);
    lines_.append(line.text());
}

void ExchangeLog::Complete(QStringView reply, const Reading& reading) {
    const QString working = lines_.isEmpty() ? QString(LineWidth, QLatin1Char(' ')) : lines_.takeLast();
    lines_.append(CompletedLine(working, reply, reading));
    if (lines_.size() > MaxLines)
        lines_.removeFirst();
}
