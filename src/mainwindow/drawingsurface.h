#pragma once

#include "scope/scopegeometry.h"
#include "scope/surfacelayers.h"

#include <QColor>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

// A drawing surface with a user scale whose drawing persists in images: a background layer
// (grid and labels) and a layer of points on top (SurfaceLayers). Painting only copies the layers.
class DrawingSurface : public QWidget {
    Q_OBJECT
  public:
    // `renderRatio` 0 follows the screen's pixel density.
    DrawingSurface(QColor background, bool border, QWidget* parent = nullptr,
                   qreal renderRatio = 0);

    void setUserScale(const UserScale& scale) { layers_.setUserScale(scale); }
    const UserScale& userScale() const { return layers_.userScale(); }
    void setTextFont(const QFont& font) { layers_.setTextFont(font); }

    // Erases both layers.
    void clear();
    void line(double x1, double y1, double x2, double y2, QColor colour);
    // Prints with the text's top-left corner at (x, y), on a transparent background.
    void print(double x, double y, const QString& text, QColor colour);
    double textWidth(const QString& text) const {
        return layers_.textWidth(text);
    } // in user units, always positive
    double textHeight(const QString& text) const {
        return layers_.textHeight(text);
    } // in user units, always positive
    // A filled circle on the points layer; the radius is in horizontal user units. The screen
    // catches up with the points at its own pace: their repaints are gathered and made at most
    // once a frame.
    void circle(double x, double y, double radius, QColor colour);
    // Many circles of one radius and colour at once, as a redraw from data draws them.
    void circles(const std::vector<QPointF>& centres, double radius, QColor colour);

    // Free drawing in the surface's pixels: under the points (with the grid) or over them.
    void paintBase(const std::function<void(QPainter&)>& draw);
    void paintOverPoints(const std::function<void(QPainter&)>& draw);
    QPointF toPixels(double x, double y) const { return layers_.toPixels(x, y); }
    // The layers, sized to the surface, to draw into directly; the surface shows what is drawn
    // there when it next paints.
    SurfaceLayers& drawInto();

    // What is drawn, as the user sees it.
    QImage snapshot() const { return layers_.snapshot(); }
    QSizeF drawingSize() const { return layers_.drawingSize(); }

  signals:
    void pressed(Qt::MouseButton button, QPointF userPosition);
    void released(Qt::MouseButton button, QPointF userPosition);
    void doubleClicked(QPointF userPosition);
    // The wheel turned over the surface by `notches` (positive away from the user).
    void wheeled(QPointF userPosition, double notches);
    void keyPressed(int key);
    // The pointer moved over the surface, or left it.
    void hovered(QPointF userPosition);
    void left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The second click of a double-click is no new press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPointF userAt(QPointF widgetPosition) const { return layers_.toUser(widgetPosition); }
    // Sizes the layers to the widget; also before drawing, since a hidden widget hears of its
    // size only when it is shown.
    void allocate();
    bool border_;
    qreal renderRatio_;
    SurfaceLayers layers_;
    QRect pendingRepaint_;
    QTimer repaintTimer_;
};
