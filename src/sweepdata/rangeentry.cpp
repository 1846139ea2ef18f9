#include "sweepdata/rangeentry.h"

#include "numbertext/textformat.h"

#include <QRegularExpression>

#include <cmath>

namespace rangeentry {

namespace {
QString typeHint() {
    return QStringLiteral("Type a frequency in MHz with at most three decimals, such as 14.07.");
}
QString mhz(int kHz) {
    return textformat::generalForm(kHz / 1000.0);
}
} // namespace

Reading readTyped(QStringView text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{0,2})(?:\\.(\\d{0,3}))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return {std::nullopt, typeHint()};
    QString decimals = match.captured(2);
    decimals = decimals.leftJustified(3, QLatin1Char('0'));
    const int kHz = match.captured(1).toInt() * 1000 + decimals.toInt();
    if (kHz > TopKHz)
        return {std::nullopt, QStringLiteral("Frequencies lie from 0 to 60 MHz.")};
    return {kHz, QString()};
}

Reading readStart(QStringView text) {
    Reading reading = readTyped(text);
    if (reading.kHz && *reading.kHz > HighestStartKHz)
        return {std::nullopt, QStringLiteral("The start lies from 0 to 59.999 MHz.")};
    return reading;
}

int lowestEndKHz(int startKHz) {
    return startKHz == 0 ? 31 : startKHz + 1;
}

Reading readEnd(QStringView text, int startKHz) {
    Reading reading = readTyped(text);
    if (reading.kHz && *reading.kHz < lowestEndKHz(startKHz)) {
        if (startKHz == 0)
            return {
                std::nullopt,
                QStringLiteral(
                    "A sweep from 0 starts at 0.03 MHz: the end lies above that, at most 60 MHz.")};
        return {std::nullopt,
                QStringLiteral("The end lies above the start (%1 MHz), at most 60 MHz.")
                    .arg(mhz(startKHz))};
    }
    return reading;
}

QString listText(int kHz) {
    if (kHz % 1000 == 0)
        return textformat::formatPattern(kHz / 1000, u"@@");
    return mhz(kHz);
}

bool isWholeEntry(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 2)
        return false;
    for (QChar c : trimmed)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}

int kHzOf(QStringView text) {
    return static_cast<int>(std::lround(textformat::readNumber(text) * 1000));
}

std::pair<int, int> holdingKHz(double aMHz, double bMHz) {
    // A hair's tolerance, so that a pointer on a whole kHz does not round a kHz further out.
    constexpr double Hair = 1e-6;
    const double low = std::min(aMHz, bMHz) * 1000;
    const double high = std::max(aMHz, bMHz) * 1000;
    int start = static_cast<int>(std::floor(low + Hair));
    int end = static_cast<int>(std::ceil(high - Hair));
    start = std::clamp(start, 0, HighestStartKHz);
    end = std::clamp(end, lowestEndKHz(start), TopKHz);
    return {start, end};
}

} // namespace rangeentry
