#include "mainwindow/plotgestures.h"

#include "mainwindow/drawingsurface.h"

#include <QRubberBand>

#include <cmath>

PlotGestures::PlotGestures(DrawingSurface* plot)
    : QObject(plot), plot_(plot), band_(new QRubberBand(QRubberBand::Rectangle, plot)) {
    band_->setObjectName(QStringLiteral("ZoomBand"));
    plot_->setFocusPolicy(Qt::ClickFocus);
    connect(plot_, &DrawingSurface::pressed, this, &PlotGestures::pressed);
    connect(plot_, &DrawingSurface::hovered, this, &PlotGestures::moved);
    connect(plot_, &DrawingSurface::released, this, &PlotGestures::released);
    connect(plot_, &DrawingSurface::doubleClicked, this, [this] {
        // The press that came with it makes no click of its own.
        press_.reset();
        emit doubleClicked();
    });
    connect(plot_, &DrawingSurface::wheeled, this,
            [this](QPointF user, double notches) { emit wheeled(user.x(), notches); });
    connect(plot_, &DrawingSurface::keyPressed, this, &PlotGestures::keyPressed);
}

double PlotGestures::pixelX(QPointF user) const {
    return plot_->toPixels(user.x(), user.y()).x();
}

void PlotGestures::pressed(Qt::MouseButton button, QPointF user) {
    if (button == Qt::LeftButton)
        press_ = user;
    else
        press_.reset();
}

void PlotGestures::moved(QPointF user) {
    if (!press_)
        return;
    const double from = pixelX(*press_);
    const double to = pixelX(user);
    if (std::abs(to - from) < DragPixels) {
        band_->hide();
        return;
    }
    band_->setGeometry(QRect(QPoint(static_cast<int>(std::min(from, to)), 0),
                             QPoint(static_cast<int>(std::max(from, to)), plot_->height() - 1)));
    band_->show();
}

void PlotGestures::released(Qt::MouseButton button, QPointF user) {
    band_->hide();
    if (button == Qt::RightButton) {
        emit rightClicked(user.x(), plot_->userScale().unitsAcross(MarkerReachPixels,
                                                                   plot_->drawingSize().width()));
        return;
    }
    if (button != Qt::LeftButton || !press_)
        return;
    const QPointF press = *press_;
    press_.reset();
    if (std::abs(pixelX(user) - pixelX(press)) >= DragPixels)
        emit spanDragged(press.x(), user.x());
    else
        emit clicked(press.x());
}
