#include "scope/scopedecorations.h"

#include "scope/diplabels.h"
#include "scope/scopegeometry.h"
#include "scope/surfacelayers.h"
#include "sweepdata/sweepplan.h"
#include "ui/drawing/uifonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace scopedecorations {

namespace {
const QColor BandShade(128, 224, 224);
const QColor BandName(0, 0, 128);
const QColor DipInk(0, 0, 0);
const QColor LabelGround(255, 255, 255, 210);
constexpr double MarkRadius = 5;

QFont smallFont() {
    return sansFont(8.25, true);
}
QColor colourOf(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}
} // namespace

void paintBands(SurfaceLayers& plot, const ScopeGeometry& g,
                const std::vector<bandplan::Band>& bands) {
    if (bands.empty())
        return;
    plot.paintBase([&](QPainter& p) {
        p.setFont(smallFont());
        const QFontMetricsF metrics(p.font());
        for (const bandplan::Band& band : bands) {
            const QPointF topLeft = plot.toPixels(band.lowMHz, g.gridTop());
            const QPointF bottomRight = plot.toPixels(band.highMHz, g.gridBottom());
            QRectF shade(topLeft, bottomRight);
            shade.setWidth(std::max(shade.width(), 2.0)); // 60 m is narrow on a wide range
            p.fillRect(shade, BandShade);
            p.setPen(BandName);
            const double centre = shade.center().x();
            const double width = metrics.horizontalAdvance(band.name);
            const double left = std::clamp(centre - width / 2, 0.0,
                                           std::max(0.0, plot.drawingSize().width() - width));
            p.drawText(QPointF(left, topLeft.y() - metrics.descent() - 2), band.name);
        }
    });
}

void paintReferences(SurfaceLayers& plot, const ScopeGeometry& g,
                     const std::vector<Reference>& references) {
    if (references.empty())
        return;
    plot.paintBase([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // A reference of another range, or one that runs off the scale, stays inside the graticule.
        p.save();
        p.setClipRect(QRectF(plot.toPixels(g.startMHz(), g.gridTop()),
                             plot.toPixels(g.endMHz(), g.gridBottom()))
                          .normalized());
        for (const Reference& reference : references) {
            // Within one pixel column the line only runs between its lowest and highest points:
            // those, with where it enters and leaves the column, draw it as all of them would.
            // The plotted value rises with the SWR, so they are found on the SWR and only they
            // are converted.
            struct At {
                double x;
                double swr;
            };
            QPolygonF line;
            std::optional<long> column;
            At enter{}, low{}, high{}, leave{};
            const auto pixel = [&](const At& at) {
                return QPointF(at.x, plot.toPixels(0, g.yOfSwr(at.swr)).y());
            };
            const auto flush = [&] {
                if (!column)
                    return;
                const bool lowFirst = low.x <= high.x;
                for (const At& at : {enter, lowFirst ? low : high, lowFirst ? high : low, leave}) {
                    const QPointF point = pixel(at);
                    if (line.isEmpty() || line.back() != point)
                        line << point;
                }
            };
            for (const PointDetails& point : reference.points) {
                const At at{plot.toPixels(point.frequencyMHz, 0).x(), point.swr};
                if (!std::isfinite(at.x) || std::isnan(at.swr))
                    continue;
                const long here = std::lround(std::floor(at.x));
                if (column != here) {
                    flush();
                    column = here;
                    enter = low = high = at;
                }
                if (at.swr < low.swr)
                    low = at;
                if (at.swr > high.swr)
                    high = at;
                leave = at;
            }
            flush();
            // Two lines half a pixel apart look as one of 1.5 pixels, and each is drawn by the
            // painter's fast way for thin lines rather than stroked as a wide one.
            p.setPen(QPen(colourOf(reference.colour), 1));
            p.drawPolyline(line);
            p.drawPolyline(line.translated(0, 0.5));
        }
        p.restore();
        // The legend, in the top right corner under the band names.
        p.setFont(smallFont());
        const QFontMetricsF metrics(p.font());
        double widest = 0;
        for (const Reference& reference : references)
            widest = std::max(widest, metrics.horizontalAdvance(reference.name));
        constexpr double Swatch = 18;
        const double lineHeight = metrics.height() + 2;
        const QRectF box(plot.drawingSize().width() - widest - Swatch - 18,
                         plot.toPixels(0, g.gridTop()).y() + 6, widest + Swatch + 12,
                         lineHeight * double(references.size()) + 6);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(LabelGround);
        p.drawRect(box);
        double y = box.top() + 3;
        for (const Reference& reference : references) {
            const double middle = y + lineHeight / 2;
            p.setPen(QPen(colourOf(reference.colour), 3));
            p.drawLine(QPointF(box.left() + 4, middle),
                       QPointF(box.left() + 4 + Swatch - 4, middle));
            p.setPen(Qt::black);
            p.drawText(QPointF(box.left() + 4 + Swatch, y + metrics.ascent() + 1), reference.name);
            y += lineHeight;
        }
    });
}

void paintDips(SurfaceLayers& plot, const ScopeGeometry& g,
               const std::vector<sweepanalysis::Dip>& all) {
    // Only those inside the range the graticule shows.
    std::vector<sweepanalysis::Dip> dips;
    for (const sweepanalysis::Dip& dip : all)
        if (dip.frequencyMHz >= g.startMHz() && dip.frequencyMHz <= g.endMHz())
            dips.push_back(dip);
    if (dips.empty())
        return;
    plot.paintOverPoints([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(smallFont());
        const QFontMetricsF metrics(p.font());
        std::vector<QPointF> anchors;
        std::vector<QSizeF> sizes;
        std::vector<double> swr;
        QStringList texts;
        for (const sweepanalysis::Dip& dip : dips) {
            anchors.push_back(plot.toPixels(dip.frequencyMHz, g.yOfSwr(dip.minimumSwr)));
            texts << diplabels::text(dip);
            sizes.emplace_back(metrics.horizontalAdvance(texts.back()) + 6, metrics.height() + 2);
            swr.push_back(dip.minimumSwr);
        }
        const QRectF area(QPointF(0, 0), plot.drawingSize());
        const diplabels::Selection selection = diplabels::placeDeepest(anchors, sizes, swr, area);
        for (std::size_t n = 0; n < selection.shown.size(); ++n) {
            const diplabels::Placed& mark = selection.marks[n];
            p.setPen(QPen(DipInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(mark.anchor, MarkRadius, MarkRadius);
            const QPointF nearest(
                std::clamp(mark.anchor.x(), mark.label.left(), mark.label.right()),
                mark.anchor.y() < mark.label.top() ? mark.label.top() : mark.label.bottom());
            // From the ring, not its centre, which stays the point's own.
            const QLineF towards(mark.anchor, nearest);
            if (towards.length() > MarkRadius)
                p.drawLine(towards.pointAt(MarkRadius / towards.length()), nearest);
            p.setBrush(LabelGround);
            p.drawRect(mark.label);
            p.drawText(mark.label, Qt::AlignCenter, texts[int(selection.shown[n])]);
        }
        if (selection.leftOut > 0) {
            // In the bottom right-hand corner, clear of the legend at the top.
            const QString more = diplabels::leftOutText(selection.leftOut);
            const QSizeF size(metrics.horizontalAdvance(more) + 6, metrics.height() + 2);
            const QRectF box(area.bottomRight() - QPointF(size.width() + 4, size.height() + 4),
                             size);
            p.setPen(QPen(DipInk, 1));
            p.setBrush(LabelGround);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, more);
        }
    });
}

QColor markerColour(int number) {
    static const QColor colours[] = {QColor(200, 0, 200), QColor(0, 0, 210), QColor(230, 110, 0),
                                     QColor(0, 0, 0)};
    return colours[std::clamp(number, 1, 4) - 1];
}

void paintMarkers(SurfaceLayers& plot, const std::vector<MarkerMark>& markers) {
    if (markers.empty())
        return;
    plot.paintOverPoints([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = smallFont();
        const QFontMetricsF metrics(font);
        const QRectF area(QPointF(0, 0), plot.drawingSize());
        for (const MarkerMark& marker : markers) {
            const QPointF at = plot.toPixels(marker.frequencyMHz, marker.value);
            if (!area.contains(at))
                continue;
            const QColor colour = markerColour(marker.number);
            const QString name = QStringLiteral("M%1").arg(marker.number);
            font.setUnderline(marker.selected);
            p.setFont(font);
            const QSizeF size(metrics.horizontalAdvance(name) + 6, metrics.height() + 2);
            // The label stands above the point, or below it where the top is too near.
            const double above = at.y() - 14 - size.height();
            const double top = above >= 0 ? above : at.y() + 14;
            const QRectF box(
                std::clamp(at.x() - size.width() / 2, 0.0, area.width() - size.width()), top,
                size.width(), size.height());
            p.setPen(QPen(colour, marker.selected ? 2 : 1));
            p.drawLine(QPointF(at.x(), above >= 0 ? box.bottom() : box.top()), at);
            p.setBrush(colour);
            const double tip = above >= 0 ? -1 : 1;
            p.drawPolygon(QPolygonF{at, at + QPointF(-4, 7 * tip), at + QPointF(4, 7 * tip)});
            p.setBrush(LabelGround);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, name);
        }
    });
}

} // namespace scopedecorations
