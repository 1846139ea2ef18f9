#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The arithmetic and the texts of the stub length tables; the windows only show what this gives.
namespace stubtable {

// Physical lengths in metres of one stub at the three velocity factors.
struct StubLengths {
    double vf100 = 0;
    double vf80 = 0;
    double vf66 = 0;
};

// One stub type: its caption and the text of its length in quarter wavelengths.
struct StubType {
    const char* caption;
    const char* tag;
};

inline constexpr StubType StubTypes[3] = {
    {"Quarter Wave", "1"},
    {"Half Wave", "2"},
    {"Full Wave", "4"},
};

inline constexpr int TableRowCount = 591;
inline constexpr int DetailRowCount = 11;

// The multiple m read leniently from an option's text of quarter wavelengths.
double multipleFromText(QStringView tag);

// L100 = m quarter wavelengths of 300 / f metres; L80 and L66 scale it by the velocity factor.
StubLengths lengthsFor(double frequencyMHz, double multiple);

// One list row: frequency from column 1, the three lengths from columns 15, 30 and 45, all with
// two decimals, trailing blanks removed.
QString rowText(double frequencyMHz, double multiple);

// The column titles over the list, aligned with the row texts.
QString headingText();

// The frequency a row shows, read from its first ten characters.
double rowFrequency(QStringView row);

// 1.0 to 60.0 MHz in steps of 0.1 MHz.
QList<double> tableFrequencies();
// The start frequency and the ten above it in steps of 0.01 MHz.
QList<double> detailFrequencies(double startMHz);

QStringList rowsFor(const QList<double>& frequencies, double multiple);

} // namespace stubtable
