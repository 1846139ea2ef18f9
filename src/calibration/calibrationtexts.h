#pragma once

#include <QString>
#include <QStringList>

// The texts the Calibration window shows.
namespace calibration {

inline constexpr char16_t TimeoutNotice[] = u"PIC Timeout";
inline constexpr char16_t OutOfRangeNotice[] = u"Frequency out of range";
inline constexpr char16_t PortLostNotice[] = u"Analyser port lost";

// "Tovrask Quendral Calibration Mode" followed by the port caption.
QString windowCaption(const QString& portCaption);
// The whole frequencies 1 to 60 MHz as the box lists them: " 1" to "60".
QStringList frequencyEntries();
// A reading right-aligned in six characters, then " mV".
QString readingText(double millivolts);
// "SWR " with one decimal, or "SWR >100" when the SWR could not be formed.
QString swrText(double swr);

} // namespace calibration
