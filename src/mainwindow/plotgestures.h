#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

class DrawingSurface;
class QRubberBand;

// What the pointer and the keys do on the plot, told in frequencies: a click, a drag across a
// span (shown as it is drawn), a right-click, the wheel, a double-click and the marker keys.
class PlotGestures : public QObject {
    Q_OBJECT
  public:
    // A press and release further apart than this is a drag.
    static constexpr double DragPixels = 6;
    // A right-click this near a marker removes it.
    static constexpr double MarkerReachPixels = 8;

    explicit PlotGestures(DrawingSurface* plot);

  signals:
    void clicked(double frequencyMHz);
    void rightClicked(double frequencyMHz, double reachMHz);
    void spanDragged(double fromMHz, double toMHz);
    void wheeled(double frequencyMHz, double notches);
    void doubleClicked();
    void keyPressed(int key);

  private:
    void pressed(Qt::MouseButton button, QPointF user);
    void moved(QPointF user);
    void released(Qt::MouseButton button, QPointF user);
    double pixelX(QPointF user) const;

    DrawingSurface* plot_;
    QRubberBand* band_;
    std::optional<QPointF> press_; // where the left button went down, in the plot's units
};
