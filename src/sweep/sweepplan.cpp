#include "sweepplan.h"

#include "textformat.h"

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

int pointCount(const Range& range, double stepMHz) {
    if (!(stepMHz > 0) || range.endMHz < range.startMHz)
        return range.endMHz >= range.startMHz ? 1 : 0;
    // A millionth of a step absorbs the rounding of decimal steps.
    const double steps = std::floor((range.endMHz - range.startMHz) / stepMHz + 1e-6);
    return static_cast<int>(std::min(steps, 1e9)) + 1;
}

QString reportText(const QString& heading, double lowestSwr, double lowestFrequencyMHz) {
    return heading + QStringLiteral("   -   Lowest SWR ") + textformat::formatPattern(lowestSwr, u"#.0") +
           QStringLiteral(" at ") + textformat::formatPattern(lowestFrequencyMHz, u"#.0") + QStringLiteral(" MHz");
}

double plottedValue(double swr, bool linear) {
    return linear ? std::min(swr, 10.0) : textformat::Log10(std::min(swr, 100.0));
}

} // namespace sweepplan
