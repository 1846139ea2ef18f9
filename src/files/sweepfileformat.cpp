#include "files/sweepfile.h"
#include "numbertext/textformat.h"

#include <cmath>

namespace {

constexpr int LineWidth = 50;
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// A text for a fixed-column field: a control character would break the line apart.
QString fieldText(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return clean;
}

// A frequency typed with decimals, which the range lists do not offer as an entry.
bool typedFrequency(const QString& text) {
    return text.contains(QLatin1Char('.'));
}

QString kHzText(const QString& mhzText) {
    return QString::number(std::llround(textformat::readNumber(mhzText) * 1000));
}

QString pointText(float value) {
    return textformat::formatPattern(static_cast<double>(value), u"#0.00000000");
}

} // namespace

QByteArray formatSweepFile(const SweepFileSettings& settings, const SweepData& data) {
    QByteArray out;
    out.reserve(64 + qsizetype{32} * data.pointCount());
    out += "SWEEP FILE";
    out += LineEnd;

    textformat::FixedColumnLine settingsLine(LineWidth);
    settingsLine.put(1, settings.linear ? u"LIN" : u"LOG");
    if (!typedFrequency(settings.startText) && !typedFrequency(settings.endText)) {
        settingsLine.put(5, fieldText(settings.startText));
        settingsLine.put(10, fieldText(settings.endText));
    } else {
        // Zeros in front, so that no start reads as one of the lists' whole MHz entries.
        settingsLine.put(5, kHzText(settings.startText).rightJustified(5, QLatin1Char('0')));
        settingsLine.put(11, kHzText(settings.endText) + QStringLiteral(" kHz"));
    }
    out += settingsLine.rightTrimmed().toLatin1();
    out += LineEnd;

    for (int column = 0; column < SweepData::Columns; ++column) {
        const SweepPoint& point = data[column];
        if (point.frequencyMHz == 0)
            break;
        textformat::FixedColumnLine line(LineWidth);
        line.put(1, pointText(point.frequencyMHz));
        line.put(15, pointText(point.value));
        out += line.rightTrimmed().toLatin1();
        out += LineEnd;
    }
    return out;
}

QString withSwpExtension(const QString& path) {
    return path.endsWith(QLatin1String(".swp"), Qt::CaseSensitive) ? path
                                                                   : path + QLatin1String(".swp");
}

QString overwriteQuestion(const QString& path) {
    return QStringLiteral("File ") + path + QStringLiteral(" already exists. Do you want ") +
           QStringLiteral("to overwrite it ?");
}
