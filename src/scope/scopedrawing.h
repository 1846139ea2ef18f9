#pragma once

#include "scope/scopedecorations.h"
#include "scope/scopegeometry.h"
#include "sweepdata/sweepdata.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>

#include <vector>

class QPainter;
class SurfaceLayers;

// What the scope draws on its surfaces, the same on the screen and in a picture of it: the
// graticule with its labels, the bands and references, the points, the dips and the markers.
namespace scopedrawing {

inline const QColor GridColour(128, 0, 0);
inline const QColor PointColour(0, 255, 0);
inline const QColor OhmsTextColour(0, 0, 128);
inline const QColor TwoToOneColour(0, 0, 160);
// The labels of the strips.
QFont stripFont();

// The four surfaces of the scope.
struct Surfaces {
    SurfaceLayers& plot;
    SurfaceLayers& swrStrip;
    SurfaceLayers& frequencyStrip;
    SurfaceLayers& ohmsStrip;
};

// Gives the surfaces (cleared) the scales of `geometry` and draws its graticule and labels, with
// the bands behind the grid and the references over it.
void drawGraticule(const Surfaces& surfaces, const ScopeGeometry& geometry,
                   const ScopeDecorations& decorations);
// Whether a point at `frequencyMHz` is drawn: while zoomed into a part of the range, those
// outside it are left out.
bool shows(float frequencyMHz, const ScopeGeometry* geometry, bool zoomed);
struct TablePoints {
    std::vector<QPointF> centres; // those shown
    int columns = 0;              // the columns read
};
// The table's points from column 0 up to `columns` or to the first frequency 0.
TablePoints tablePoints(const SweepData& table, int columns, const ScopeGeometry* geometry,
                        bool zoomed);
// The dips and the markers over the points.
void markDips(SurfaceLayers& plot, const ScopeGeometry& geometry,
              const ScopeDecorations& decorations);

// Where a surface of `size` draws: inside its one-pixel border where it has one.
QRectF innerRect(QSize size, bool border);
// That border, over what the surface shows.
void drawBorder(QPainter& painter, QSize size);

} // namespace scopedrawing
