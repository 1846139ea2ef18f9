#include "sweepdata/sweepplan.h"

#include "numbertext/textformat.h"

#include <algorithm>
#include <cmath>

namespace sweepplan {

Range rangeOf(const QString& startText, const QString& endText) {
    const double start = textformat::readNumber(startText);
    const double end = textformat::readNumber(endText);
    return {start == 0 ? LowestStartMHz : start, end, end - start};
}

double passStepMHz(float freqStep, double spanMHz) {
    const float step = freqStep != 0 ? freqStep : static_cast<float>(spanMHz / 1000);
    return textformat::readNumber(textformat::generalForm(step));
}

namespace {

constexpr int MostPlaces = 9;
constexpr double PowersOfTen[MostPlaces + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The fewest decimal places, up to MostPlaces, that write `value` as it stands. A decimal such
// as 0.009 is a binary fraction a hair away from it; scaled, it is a whole number to within a
// few parts in 10^16.
int placesOf(double value) {
    for (int places = 0; places < MostPlaces; ++places) {
        const double scaled = std::abs(value) * PowersOfTen[places];
        if (std::abs(scaled - std::round(scaled)) <= 1e-12 * std::max(1.0, scaled))
            return places;
    }
    return MostPlaces;
}

} // namespace

PassPoints::PassPoints(const Range& range, double stepMHz) {
    places_ = std::max({placesOf(range.startMHz), placesOf(range.endMHz), placesOf(stepMHz)});
    const double scale = PowersOfTen[places_];
    start_ = std::llround(range.startMHz * scale);
    const std::int64_t end = std::llround(range.endMHz * scale);
    step_ = std::llround(stepMHz * scale);
    if (end < start_)
        count_ = 0;
    else if (!(stepMHz > 0) || step_ <= 0)
        count_ = 1;
    else
        count_ =
            static_cast<int>(std::min<std::int64_t>((end - start_) / step_, 1'000'000'000)) + 1;
}

// Whole units over a power of ten: the double nearest to the decimal, as reading its text gives.
double PassPoints::kHz(int k) const {
    const double whole = static_cast<double>(units(k));
    return places_ <= 3 ? whole * PowersOfTen[3 - places_] : whole / PowersOfTen[places_ - 3];
}

double PassPoints::MHz(int k) const {
    return static_cast<double>(units(k)) / PowersOfTen[places_];
}

QString reportText(const QString& heading, double lowestSwr, double lowestFrequencyMHz) {
    return heading + QStringLiteral("   -   Lowest SWR ") +
           textformat::formatPattern(lowestSwr, u"#.0") + QStringLiteral(" at ") +
           textformat::formatPattern(lowestFrequencyMHz, u"#.0") + QStringLiteral(" MHz");
}

QString searchReportText(const QString& heading, double lowestSwr, double frequencyMHz) {
    return heading + QStringLiteral("   -   Lowest SWR ") +
           textformat::formatPattern(lowestSwr, u"0.00") + QStringLiteral(" at ") +
           textformat::formatPattern(frequencyMHz, u"0.000") + QStringLiteral(" MHz");
}

double plottedValue(double swr, bool linear) {
    return linear ? std::min(swr, 10.0) : textformat::log10(std::min(swr, 100.0));
}

} // namespace sweepplan
