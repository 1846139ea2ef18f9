#pragma once

#include <QString>

// The line that tells how far a pass has come and how long the rest will take at its pace so far.
namespace passprogress {

// Seconds left for the points not yet measured, at the mean pace of those measured so far.
double secondsLeft(double elapsedSeconds, int pointsDone, int pointCount);
// "Sweeping 14.200 MHz: point 1,234 of 59,971, 3:57 left"; an hour or more reads "1:02:03".
// "Sweeping 14.200 MHz: point 201 of 351, 0:07 left"; with more than one reading a point, ", 4
// readings a point" after the count.
QString text(double frequencyMHz, int pointNumber, int pointCount, double secondsLeft,
             int readings = 1);

} // namespace passprogress
