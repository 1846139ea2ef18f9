#pragma once

#include <QString>

// The arithmetic of a sweep's range and step.
namespace sweepplan {

constexpr double LowestStartMHz = 0.03;

struct Range {
    double startMHz; // 0 moved up to 0.03
    double endMHz;
    double spanMHz;  // end - start as the lists give them, before the move
};

Range rangeOf(const QString& startText, const QString& endText);
// The step of one pass: `freqStep` when it is not 0, else span / 1000 in single precision. A
// single-precision step stands for its shortest decimal, so 1 kHz steps are exact multiples.
double passStepMHz(float freqStep, double spanMHz);
// Number of points start + k x step that do not pass the end, the end itself included where the
// span is a whole number of steps.
int pointCount(const Range& range, double stepMHz);
inline double pointFrequency(const Range& range, double stepMHz, int k) { return range.startMHz + k * stepMHz; }

// The report under the scope after a pass.
QString reportText(const QString& heading, double lowestSwr, double lowestFrequencyMHz);
// What a point is plotted and stored as: the SWR clipped to 10 (linear), or the base-10
// logarithm of the SWR clipped to 100.
double plottedValue(double swr, bool linear);

} // namespace sweepplan
