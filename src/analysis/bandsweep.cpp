#include "analysis/bandsweep.h"

#include <algorithm>
#include <cmath>

namespace bandsweep {

double Stretch::kHz(int i) const {
    if (i >= points - 1)
        return highKHz;
    return lowKHz + (highKHz - lowKHz) * i / (points - 1);
}

namespace {
// The analyser's range.
constexpr double TopMHz = 60;
} // namespace

std::vector<Stretch> plan(const std::vector<bandplan::Band>& bands) {
    std::vector<Stretch> stretches;
    for (const bandplan::Band& band : bands) {
        if (band.lowMHz < 0 || band.highMHz > TopMHz || band.highMHz <= band.lowMHz)
            continue;
        Stretch s;
        s.band = band;
        // Edges in whole tenths of a hertz, so that 5351.5 kHz stays exactly that.
        s.lowKHz = std::round(band.lowMHz * 1e4) / 10;
        s.highKHz = std::round(band.highMHz * 1e4) / 10;
        const int atStep =
            static_cast<int>(std::floor((s.highKHz - s.lowKHz) / StepKHz + 1e-9)) + 1;
        s.points = std::max(atStep, FewestPoints);
        // A band whose width is not a whole number of steps still ends on its upper edge.
        if (atStep >= FewestPoints &&
            std::abs((atStep - 1) * StepKHz - (s.highKHz - s.lowKHz)) > 1e-9)
            s.points = atStep + 1;
        stretches.push_back(s);
    }
    return stretches;
}

std::vector<bandplan::Band> chosenBands(bandplan::Region region, const QStringList& names) {
    std::vector<bandplan::Band> chosen;
    for (const bandplan::Band& band : bandplan::bands(region))
        if (names.isEmpty() || names.contains(band.name))
            chosen.push_back(band);
    return chosen;
}

int pointCount(const std::vector<Stretch>& stretches) {
    int n = 0;
    for (const Stretch& s : stretches)
        n += s.points;
    return n;
}

int exchangeCount(const std::vector<Stretch>& stretches) {
    return pointCount(stretches) + static_cast<int>(stretches.size());
}

std::pair<int, int> rangeKHz(const std::vector<bandplan::Band>& bands) {
    // In whole MHz, so that the bands' points stand where they are.
    return {static_cast<int>(std::floor(bands.front().lowMHz)) * 1000,
            static_cast<int>(std::ceil(bands.back().highMHz)) * 1000};
}

} // namespace bandsweep
