#pragma once

#include "bandplan.h"
#include "referenceset.h"
#include "sweepanalysis.h"

#include <vector>

class DrawingSurface;
class ScopeGeometry;

// What the scope shows besides the grid and the live points: the bands of the range, the
// references with their legend, and the marks of the dips.
struct ScopeDecorations {
    std::vector<bandplan::Band> bands;    // cut to the range; empty while bands are hidden
    std::vector<Reference> references;    // oldest first
    std::vector<sweepanalysis::Dip> dips; // empty while dips are hidden
};

namespace scopedecorations {

// Shaded behind the grid, with their names along the top of the plot.
void paintBands(DrawingSurface& plot, const ScopeGeometry& geometry,
                const std::vector<bandplan::Band>& bands);
// Over the grid and under the live points, each as a line in its colour; the legend in the
// plot's top right corner.
void paintReferences(DrawingSurface& plot, const ScopeGeometry& geometry,
                     const std::vector<Reference>& references);
// Over the live points: a mark at each refined minimum with its label.
void paintDips(DrawingSurface& plot, const ScopeGeometry& geometry,
               const std::vector<sweepanalysis::Dip>& dips);

} // namespace scopedecorations
