#include "scope/scopepicture.h"

#include "scope/scopedrawing.h"
#include "scope/scopelayout.h"
#include "scope/surfacelayers.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uicolours.h"
#include "ui/drawing/uifonts.h"

#include <QPainter>

namespace scopepicture {

namespace {
// A surface where it stands on the window.
struct Placed {
    QRect place;
    bool border;
    SurfaceLayers layers;

    Placed(QRect where, bool withBorder, QColor background, qreal ratio)
        : place(where), border(withBorder), layers(background) {
        layers.allocate(scopedrawing::innerRect(place.size(), border), ratio);
        layers.clear();
    }
    void copyTo(QPainter& painter) const {
        painter.save();
        painter.translate(place.topLeft());
        layers.copyTo(painter, QRectF(QPointF(0, 0), place.size()));
        if (border)
            scopedrawing::drawBorder(painter, place.size());
        painter.restore();
    }
};

// A title as a label shows it: its text in the heading's navy and bold face, in its rectangle.
void title(QPainter& painter, QRect place, int flags, const QString& text) {
    painter.setFont(sansFont(13.5, true));
    painter.setPen(uicolours::HeadingNavy);
    painter.drawText(place, flags | Qt::TextForceLeftToRight, text);
}
} // namespace

QImage render(const ScopePicture& picture, qreal ratio) {
    using namespace scopelayout;
    const QPoint inFrame = Frame.topLeft();
    Placed plot(Plot.translated(inFrame), false, uicolours::ScopeCyan, ratio);
    Placed swrStrip(SwrStrip.translated(inFrame), true, Qt::black, ratio);
    Placed frequencyStrip(FrequencyStrip.translated(inFrame), true, Qt::black, ratio);
    Placed ohmsStrip(OhmsStrip, false, picture.windowColour, ratio);
    if (picture.geometry) {
        const ScopeGeometry& g = *picture.geometry;
        scopedrawing::drawGraticule(
            {plot.layers, swrStrip.layers, frequencyStrip.layers, ohmsStrip.layers}, g,
            picture.decorations);
        if (picture.table) {
            const scopedrawing::TablePoints points =
                scopedrawing::tablePoints(*picture.table, SweepData::Columns, &g, picture.zoomed);
            plot.layers.circles(points.centres, g.pointRadius(), scopedrawing::PointColour);
        }
        scopedrawing::markDips(plot.layers, g, picture.decorations);
    }

    const QSize size = Area.size() + QSize(0, FooterHeight);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(picture.windowColour);
    QPainter painter(&image);
    painter.fillRect(Frame, uicolours::Grey);
    plot.copyTo(painter);
    swrStrip.copyTo(painter);
    frequencyStrip.copyTo(painter);
    painter.fillRect(Corner.translated(inFrame), Qt::black);
    ohmsStrip.copyTo(painter);
    // The ohms title stands level with the SWR title.
    const QRect ohmsTitle(QPoint(OhmsTitle.left(), SwrTitle.top()), OhmsTitle.size());
    title(painter, SwrTitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
          QStringLiteral("SWR"));
    title(painter, ohmsTitle, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
          QStringLiteral("OHMS"));
    title(painter, Heading, Qt::AlignHCenter | Qt::AlignTop, picture.heading);

    painter.setFont(sansFont(8.25, true));
    painter.setPen(uicolours::HeadingNavy);
    painter.drawText(
        QRectF(twipsRect(990, 0, 12105, 0).left(), Area.height(), Area.width(), FooterHeight),
        Qt::AlignLeft | Qt::AlignVCenter, picture.footer);
    return image;
}

} // namespace scopepicture
