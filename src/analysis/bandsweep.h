#pragma once

#include "analysis/bandplan.h"

#include <QStringList>

#include <utility>
#include <vector>

// The band report's points: every band of a plan that lies in 0 to 60 MHz, each from its lower
// to its upper edge at 1 kHz, or finer where the band is narrow, so that no band has fewer than
// FewestPoints. The analyser is settled at each band's lower edge before its points, with an
// exchange whose reading is not used.
namespace bandsweep {

constexpr double StepKHz = 1;
constexpr int FewestPoints = 50;

struct Stretch {
    bandplan::Band band;
    int points = 0;
    double lowKHz = 0;
    double highKHz = 0;
    // The frequency of point `i` (0 to points - 1): evenly spaced from edge to edge, both included.
    double kHz(int i) const;
    double stepKHz() const { return points > 1 ? (highKHz - lowKHz) / (points - 1) : 0; }
};

std::vector<Stretch> plan(const std::vector<bandplan::Band>& bands);
// The region's bands named in `names`, lowest first; all of them where `names` is empty.
std::vector<bandplan::Band> chosenBands(bandplan::Region region, const QStringList& names);
// The points of the plan, and the exchanges it takes: its points and one settling exchange a band.
int pointCount(const std::vector<Stretch>& stretches);
// The range F7 sweeps `bands` (lowest first) over: whole MHz that hold them all. Start and end in
// kHz.
std::pair<int, int> rangeKHz(const std::vector<bandplan::Band>& bands);
int exchangeCount(const std::vector<Stretch>& stretches);

} // namespace bandsweep
