/*
 * Keeps a drawing in layers and copies it to the screen on paint events, while mouse, wheel and
 * key events go out as signals, with positions in user units. Drawing calls first run allocate(),
 * so that the layers fit the widget, then draw and ask for a repaint; circle() gathers its
 * repaints in pendingRepaint_ until the timer fires. When allocate() reports new layers the
 * drawing is erased, and the owner must draw it again.
 */
#include "mainwindow/drawingsurface.h"

#include "scope/scopedrawing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int FrameMs = 16;
}

DrawingSurface::DrawingSurface(QColor background, bool border, QWidget* parent, qreal renderRatio)
    : QWidget(parent), border_(border), renderRatio_(renderRatio), layers_(background) {
    // Qt then skips erasing the background, so paintEvent() must cover every pixel it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintTimer_.setSingleShot(true);
    repaintTimer_.setInterval(FrameMs);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] {
        update(pendingRepaint_);
        pendingRepaint_ = QRect();
    });
    allocate();
}

void DrawingSurface::allocate() {
    const qreal ratio = renderRatio_ > 0 ? renderRatio_ : devicePixelRatioF();
    // clear() calls allocate() again, so the layers must report no change the second time, or the
    // two would call each other without end.
    if (layers_.allocate(scopedrawing::innerRect(size(), border_), ratio))
        clear();
}

void DrawingSurface::resizeEvent(QResizeEvent*) {
    allocate();
}

void DrawingSurface::clear() {
    allocate();
    layers_.clear();
    // The full update below covers whatever was still waiting.
    pendingRepaint_ = QRect();
    update();
}

void DrawingSurface::line(double x1, double y1, double x2, double y2, QColor colour) {
    allocate();
    layers_.line(x1, y1, x2, y2, colour);
    update();
}

void DrawingSurface::print(double x, double y, const QString& text, QColor colour) {
    allocate();
    layers_.print(x, y, text, colour);
    update();
}

void DrawingSurface::paintBase(const std::function<void(QPainter&)>& draw) {
    allocate();
    layers_.paintBase(draw);
    update();
}

void DrawingSurface::paintOverPoints(const std::function<void(QPainter&)>& draw) {
    allocate();
    layers_.paintOverPoints(draw);
    update();
}

SurfaceLayers& DrawingSurface::drawInto() {
    allocate();
    // This only schedules the paint, so the caller can still draw before control returns to the
    // event loop.
    update();
    return layers_;
}

void DrawingSurface::circle(double x, double y, double radius, QColor colour) {
    allocate();
    const QRect changed = layers_.circle(x, y, radius, colour);
    if (changed.isEmpty())
        return;
    pendingRepaint_ |= changed;
    // A running timer is not restarted, or a steady stream of points would put off the repaint for
    // ever.
    if (!repaintTimer_.isActive())
        repaintTimer_.start();
}

void DrawingSurface::circles(const std::vector<QPointF>& centres, double radius, QColor colour) {
    allocate();
    update(layers_.circles(centres, radius, colour));
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    layers_.copyTo(painter, QRectF(event->rect()));
    if (border_)
        scopedrawing::drawBorder(painter, size());
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), userAt(event->position()));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), userAt(event->position()));
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    emit hovered(userAt(event->position()));
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(userAt(event->position()));
}

void DrawingSurface::wheelEvent(QWheelEvent* event) {
    // Qt counts 120 to a notch: 240 gives 2, and a fine wheel's 60 gives 0.5. A purely sideways
    // turn gives 0 and is left to the parent.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    emit wheeled(userAt(event->position()), notches);
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key());
    QWidget::keyPressEvent(event);
}

void DrawingSurface::leaveEvent(QEvent*) {
    emit left();
}
