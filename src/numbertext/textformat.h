#pragma once

#include <QString>
#include <QStringView>

// Number texts as the program shows them, independent of the user's locale, and the small
// numeric helpers that go with them.
namespace textformat {

// Formats with one of the patterns the windows use: "@@", "@@@@@@" (right-aligned, blank-filled,
// never cut), "0.0", "0.00", "#.0", "##.0" (no leading zero below 1) and "#0.00000000".
// Halves are rounded away from zero on the decimal value, so 6.25 with "0.0" gives "6.3".
QString formatPattern(double value, QStringView pattern);

// The shortest text of a number: no padding, no trailing zeros, no point for whole numbers,
// at most 15 significant digits for a double and 7 for a single.
QString generalForm(double value);
QString generalForm(float value);

// Reads the leading number of a text: blanks skipped, the full stop is the decimal point in
// every locale, reading stops at the first character that cannot continue the number, and a
// text without a number gives 0.
double readNumber(QStringView text);

// A number with two decimals, right-aligned in `width` characters (never cut).
QString padFormat(double value, int width);

// The base-10 logarithm, worked out as the natural logarithm over that of 10.
double log10(double value);

// A text line built in a field of a fixed number of blanks; texts are written over it from a
// 1-based column, never lengthening the field.
class FixedColumnLine {
  public:
    explicit FixedColumnLine(int width) : field_(width, QLatin1Char(' ')) {}
    void put(int column, QStringView text);
    QString text() const { return field_; }
    QString rightTrimmed() const;

  private:
    QString field_;
};

} // namespace textformat
