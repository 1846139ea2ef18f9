#pragma once

#include <QString>

#include <cstdint>

// The arithmetic of a sweep's range and step.
namespace sweepplan {

constexpr double LowestStartMHz = 0.03;

struct Range {
    double startMHz; // 0 moved up to 0.03
    double endMHz;
    double spanMHz; // end - start as the lists give them, before the move
};

Range rangeOf(const QString& startText, const QString& endText);
// The step of one pass: `freqStep` when it is not 0, else span / 1000 in single precision. A
// single-precision step stands for its shortest decimal, so 1 kHz steps are exact multiples.
double passStepMHz(float freqStep, double spanMHz);
// The points start + k x step of one pass that do not pass the end. They are counted in whole
// units of the finest decimal place that the start, the end and the step are written with (at
// most nine places), never by adding binary fractions: a point that lies a whole number of steps
// from the start is that decimal frequency exactly, so it goes out as the same word as the
// frequency typed in kHz, and the end is a point whenever the span is a whole number of steps.
class PassPoints {
  public:
    PassPoints(const Range& range, double stepMHz);

    int count() const { return count_; }
    double kHz(int k) const;
    double MHz(int k) const;

  private:
    std::int64_t units(int k) const { return start_ + k * step_; }

    int places_ = 0;
    std::int64_t start_ = 0;
    std::int64_t step_ = 0;
    int count_ = 0;
};

// The report under the scope after a pass.
QString reportText(const QString& heading, double lowestSwr, double lowestFrequencyMHz);
// The report after Find Resonances: "Lowest SWR 1.16 at 14.195 MHz" after the heading.
QString searchReportText(const QString& heading, double lowestSwr, double frequencyMHz);
// What a point is plotted and stored as: the SWR clipped to 10 (linear), or the base-10
// logarithm of the SWR clipped to 100.
double plottedValue(double swr, bool linear);

} // namespace sweepplan
