#include "calibrationtexts.h"

#include "textformat.h"

namespace calibration {

QString windowCaption(const QString& portCaption) {
    return QStringLiteral("Tovrask Quendral") + QStringLiteral(" Calibration Mode") + portCaption;
}

QStringList frequencyEntries() {
    QStringList entries;
    for (int mhz = 1; mhz <= 60; ++mhz)
        entries.append(textformat::formatPattern(mhz, u"@@"));
    return entries;
}

QString readingText(double millivolts) {
    return textformat::formatPattern(millivolts, u"@@@@@@") + QStringLiteral(" mV");
}

QString swrText(double swr) {
    if (swr < 100)
        return QStringLiteral("SWR ") + textformat::formatPattern(swr, u"##.0");
    return QStringLiteral("SWR >100");
}

} // namespace calibration
