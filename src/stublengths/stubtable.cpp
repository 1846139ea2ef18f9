#include "stublengths/stubtable.h"

#include "numbertext/textformat.h"

namespace stubtable {
namespace {
constexpr int FieldWidth = 100;
constexpr int FrequencyColumn = 1;
constexpr int Vf100Column = 15;
constexpr int Vf80Column = 30;
constexpr int Vf66Column = 45;
constexpr int FrequencyWidth = 5;
constexpr int LengthWidth = 8;
constexpr int FrequencyChars = 10;
} // namespace

double multipleFromText(QStringView tag) {
    return textformat::readNumber(tag);
}

StubLengths lengthsFor(double frequencyMHz, double multiple) {
    StubLengths lengths;
    lengths.vf100 = multiple * ((300.0 / frequencyMHz) / 4.0);
    lengths.vf80 = 0.8 * lengths.vf100;
    lengths.vf66 = 0.66 * lengths.vf100;
    return lengths;
}

QString rowText(double frequencyMHz, double multiple) {
    const StubLengths lengths = lengthsFor(frequencyMHz, multiple);
    textformat::FixedColumnLine line(FieldWidth);
    line.put(FrequencyColumn, textformat::padFormat(frequencyMHz, FrequencyWidth));
    line.put(Vf100Column, textformat::padFormat(lengths.vf100, LengthWidth));
    line.put(Vf80Column, textformat::padFormat(lengths.vf80, LengthWidth));
    line.put(Vf66Column, textformat::padFormat(lengths.vf66, LengthWidth));
    return line.rightTrimmed();
}

QString headingText() {
    textformat::FixedColumnLine line(FieldWidth);
    line.put(FrequencyColumn, u"Freq(MHz)");
    line.put(Vf100Column, u"VF = 100%");
    line.put(Vf80Column, u"VF = 80%");
    line.put(Vf66Column, u"VF = 66%");
    return line.rightTrimmed();
}

double rowFrequency(QStringView row) {
    return textformat::readNumber(row.left(FrequencyChars));
}

QList<double> tableFrequencies() {
    QList<double> frequencies;
    frequencies.reserve(TableRowCount);
    for (int k = 0; k < TableRowCount; ++k)
        frequencies.append(1 + k / 10.0);
    return frequencies;
}

QList<double> detailFrequencies(double startMHz) {
    QList<double> frequencies;
    frequencies.reserve(DetailRowCount);
    for (int k = 0; k < DetailRowCount; ++k)
        frequencies.append(startMHz + k / 100.0);
    return frequencies;
}

QStringList rowsFor(const QList<double>& frequencies, double multiple) {
    QStringList rows;
    rows.reserve(frequencies.size());
    for (double f : frequencies)
        rows.append(rowText(f, multiple));
    return rows;
}

} // namespace stubtable
