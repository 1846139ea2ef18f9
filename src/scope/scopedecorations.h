#pragma once

#include "analysis/bandplan.h"
#include "analysis/sweepanalysis.h"
#include "sweep/referenceset.h"

#include <QColor>

#include <vector>

class SurfaceLayers;
class ScopeGeometry;

// What the scope shows besides the grid and the live points: the bands of the range, the
// references with their legend, and the marks of the dips.
// A marker as the scope draws it: where it stands and whether the keys move it.
struct MarkerMark {
    int number;
    double frequencyMHz;
    double value; // the point's plotted value
    bool selected;
};

struct ScopeDecorations {
    std::vector<bandplan::Band> bands;    // cut to the range; empty while bands are hidden
    std::vector<Reference> references;    // oldest first
    std::vector<sweepanalysis::Dip> dips; // empty while dips are hidden
    std::vector<MarkerMark> markers;
};

namespace scopedecorations {

// Shaded behind the grid, with their names along the top of the plot.
void paintBands(SurfaceLayers& plot, const ScopeGeometry& geometry,
                const std::vector<bandplan::Band>& bands);
// Over the grid and under the live points, each as a line in its colour; the legend in the
// plot's top right corner.
void paintReferences(SurfaceLayers& plot, const ScopeGeometry& geometry,
                     const std::vector<Reference>& references);
// Over the live points: a mark at each refined minimum with its label.
void paintDips(SurfaceLayers& plot, const ScopeGeometry& geometry,
               const std::vector<sweepanalysis::Dip>& dips);

// Over everything: a line down from each marker's label to its point, in the marker's colour.
void paintMarkers(SurfaceLayers& plot, const std::vector<MarkerMark>& markers);
// M1 to M4, each in its own colour.
QColor markerColour(int number);

} // namespace scopedecorations
