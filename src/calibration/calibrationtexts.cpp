/*
 * Builds the Calibration window's strings from the shared number and display formatters, adding a
 * few fixed words.
 */
#include "calibration/calibrationtexts.h"

#include "numbertext/textformat.h"
#include "ui/texts/displaytexts.h"

namespace calibration {

QString windowCaption(const QString& portCaption) {
    return display::programTitle(QStringLiteral(" Calibration Mode") + portCaption);
}

QStringList frequencyEntries() {
    QStringList entries;
    // Row n holds n + 1 MHz, so selecting row 0 means 1 MHz.
    for (int mhz = 1; mhz <= 60; ++mhz)
        entries.append(textformat::formatPattern(mhz, u"@@"));
    return entries;
}

QString readingText(double millivolts) {
    return display::millivoltText(millivolts);
}

QString swrText(double swr) {
    return QStringLiteral("SWR ") + display::swrText(swr);
}

} // namespace calibration
