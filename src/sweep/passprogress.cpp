/*
 * Estimates the time a pass still needs and composes its progress line.
 */
#include "sweep/passprogress.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace passprogress {

double secondsLeft(double elapsedSeconds, int pointsDone, int pointCount) {
    if (pointsDone <= 0)
        return 0;
    // 50 of 200 points in 10 s leave 150 points at 0.2 s, so 30 s. The max() keeps the result from
    // going negative when more points are done than were planned.
    return elapsedSeconds / pointsDone * std::max(0, pointCount - pointsDone);
}

namespace {
QString grouped(int n) {
    // Thousands are always grouped with a comma, whatever the desktop's locale.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

QString duration(double seconds) {
    // Rounding to whole seconds before the split carries over properly: 59.6 s reads "1:00", not
    // "0:60".
    const long long total = std::llround(std::max(0.0, seconds));
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long secs = total % 60;
    // Minutes are padded to two digits only behind hours: 237 s gives "3:57", 3723 s gives
    // "1:02:03".
    const QString mmss = QStringLiteral("%1:%2")
                             .arg(hours > 0 ? QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0'))
                                            : QString::number(minutes))
                             .arg(secs, 2, 10, QChar(u'0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(mmss) : mmss;
}
} // namespace

QString text(double frequencyMHz, int pointNumber, int pointCount, double secondsLeft,
             int readings) {
    const QString each =
        readings > 1 ? QStringLiteral(", %1 readings a point").arg(readings) : QString();
    return QStringLiteral("Sweeping %1 MHz: point %2 of %3%4, %5 left")
        .arg(QString::number(frequencyMHz, 'f', 3), grouped(pointNumber), grouped(pointCount), each,
             duration(secondsLeft));
}

} // namespace passprogress
