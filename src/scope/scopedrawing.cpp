#include "scope/scopedrawing.h"

#include "scope/surfacelayers.h"
#include "ui/drawing/uicolours.h"
#include "ui/drawing/uifonts.h"

#include <QPainter>

#include <algorithm>

namespace scopedrawing {

QFont stripFont() {
    return sansFont(8.25, true);
}

namespace {
// Twice as wide as the grid, in its own colour, so that the limit a match is tuned to reads at a
// glance.
void drawTwoToOneLine(SurfaceLayers& plot, const ScopeGeometry& g, double y) {
    const QPointF from = plot.toPixels(g.startMHz(), y);
    const QPointF to = plot.toPixels(g.endMHz(), y);
    plot.paintBase([&](QPainter& p) {
        p.setPen(QPen(TwoToOneColour, 2));
        p.drawLine(from, to);
    });
}
} // namespace

void drawGraticule(const Surfaces& s, const ScopeGeometry& g, const ScopeDecorations& decorations) {
    s.plot.setUserScale(g.plotScale());
    s.swrStrip.setUserScale(g.swrStripScale());
    s.frequencyStrip.setUserScale(g.frequencyStripScale());
    s.ohmsStrip.setUserScale(g.ohmsStripScale());
    for (SurfaceLayers* strip : {&s.swrStrip, &s.frequencyStrip, &s.ohmsStrip})
        strip->setTextFont(stripFont());
    scopedecorations::paintBands(s.plot, g, decorations.bands);

    for (const ScopeLevel& level : g.levels()) {
        if (level.twoToOne)
            drawTwoToOneLine(s.plot, g, level.y);
        else
            s.plot.line(g.startMHz(), level.y, g.endMHz(), level.y, GridColour);
        if (level.leftLabel.isEmpty())
            continue;
        s.swrStrip.print(ScopeGeometry::LabelLeftOnSwrStrip,
                         g.labelTop(level, s.swrStrip.textHeight(level.leftLabel)), level.leftLabel,
                         Qt::white);
        s.ohmsStrip.print(ScopeGeometry::LabelLeftOnOhmsStrip,
                          g.labelTop(level, s.ohmsStrip.textHeight(level.rightLabel)),
                          level.rightLabel, OhmsTextColour);
    }
    for (const ScopeFrequencyLine& line : g.frequencyLines()) {
        s.plot.line(line.frequencyMHz, g.gridBottom(), line.frequencyMHz, g.gridTop(), GridColour);
        s.frequencyStrip.print(line.frequencyMHz - s.frequencyStrip.textWidth(line.label) / 2,
                               g.frequencyLabelTop(), line.label, Qt::white);
    }
    scopedecorations::paintReferences(s.plot, g, decorations.references);
}

bool shows(float frequencyMHz, const ScopeGeometry* g, bool zoomed) {
    return !zoomed || !g || (frequencyMHz >= g->startMHz() && frequencyMHz <= g->endMHz());
}

TablePoints tablePoints(const SweepData& table, int columns, const ScopeGeometry* g, bool zoomed) {
    TablePoints points;
    int& n = points.columns;
    for (; n < std::min(columns, SweepData::Columns) && table[n].frequencyMHz != 0; ++n)
        if (shows(table[n].frequencyMHz, g, zoomed))
            points.centres.emplace_back(table[n].frequencyMHz,
                                        g ? g->yOfPlotted(table[n].value) : table[n].value);
    return points;
}

void markDips(SurfaceLayers& plot, const ScopeGeometry& g, const ScopeDecorations& decorations) {
    scopedecorations::paintDips(plot, g, decorations.dips);
    std::vector<MarkerMark> markers = decorations.markers;
    for (MarkerMark& marker : markers)
        marker.value = g.yOfPlotted(marker.value);
    scopedecorations::paintMarkers(plot, markers);
}

QRectF innerRect(QSize size, bool border) {
    constexpr int BorderPx = 1;
    const int b = border ? BorderPx : 0;
    return QRectF(b, b, std::max(1, size.width() - 2 * b), std::max(1, size.height() - 2 * b));
}

void drawBorder(QPainter& painter, QSize size) {
    painter.setPen(uicolours::Grey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

} // namespace scopedrawing
