#pragma once

#include "scope/scopegeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;

// What one of the scope's drawing surfaces shows, kept in images at a pixel density of their own:
// a background layer (grid and labels) and a layer of points on top, with a user scale over them.
// A surface on the screen copies the layers when it paints; an exported picture copies them into
// its image.
class SurfaceLayers {
  public:
    explicit SurfaceLayers(QColor background) : background_(background) {}

    // Sizes the layers to `inner`, the drawing's place inside its surface, at `ratio` device
    // pixels to one; true when they were made anew, and so need clearing.
    bool allocate(QRectF inner, qreal ratio);

    void setUserScale(const UserScale& scale) { scale_ = scale; }
    const UserScale& userScale() const { return scale_; }
    void setTextFont(const QFont& font) { textFont_ = font; }

    // Erases both layers.
    void clear();
    void line(double x1, double y1, double x2, double y2, QColor colour);
    // Prints with the text's top-left corner at (x, y), on a transparent background.
    void print(double x, double y, const QString& text, QColor colour);
    double textWidth(const QString& text) const;  // in user units, always positive
    double textHeight(const QString& text) const; // in user units, always positive
    // A filled circle on the points layer; the radius is in horizontal user units. What changed,
    // in the surface's pixels: nothing where the dot falls outside or on one already stamped.
    QRect circle(double x, double y, double radius, QColor colour);
    // Many circles of one radius and colour at once, as a redraw from data draws them.
    QRect circles(const std::vector<QPointF>& centres, double radius, QColor colour);

    // Free drawing in the drawing's pixels: under the points (with the grid) or over them.
    void paintBase(const std::function<void(QPainter&)>& draw);
    void paintOverPoints(const std::function<void(QPainter&)>& draw);
    QPointF toPixels(double x, double y) const { return scale_.toPixels(x, y, inner_.size()); }
    QPointF toUser(QPointF surfacePosition) const {
        return scale_.toUser(surfacePosition - inner_.topLeft(), inner_.size());
    }

    // Both layers over `dirty`, a part of the surface in its own pixels, drawn with `painter`.
    void copyTo(QPainter& painter, const QRectF& dirty) const;
    // What is drawn, as the user sees it.
    QImage snapshot() const;
    QSizeF drawingSize() const { return inner_.size(); }

  private:
    QColor background_;
    QRectF inner_;
    UserScale scale_;
    QFont textFont_;
    QImage base_;
    QImage points_;

    // A dot is drawn once for its radius and colour and then stamped, which costs a fraction of
    // drawing a small antialiased circle each time.
    struct Dot {
        double radius = -1;
        QRgb colour = 0;
        QImage image;
    };
    const QImage& dot(double radius, QColor colour);
    // Stamps one dot with `painter` (open on the points layer, or made here when null); false
    // when it falls outside or on a spot already stamped.
    bool stamp(QPainter* painter, double x, double y, double radius, QColor colour, QRect& changed);
    Dot dot_;
    // Where the current dot has been stamped since the points were last cleared, by its top left
    // device pixel.
    std::vector<bool> stamped_;
};
