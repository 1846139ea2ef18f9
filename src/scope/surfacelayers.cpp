#include "scope/surfacelayers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

bool SurfaceLayers::allocate(QRectF inner, qreal ratio) {
    inner_ = inner;
    const QSize pixels = (inner_.size() * ratio).toSize();
    if (base_.size() == pixels && base_.devicePixelRatio() == ratio)
        return false;
    base_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    base_.setDevicePixelRatio(ratio);
    points_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    points_.setDevicePixelRatio(ratio);
    return true;
}

void SurfaceLayers::clear() {
    base_.fill(background_);
    points_.fill(Qt::transparent);
    stamped_.clear();
}

void SurfaceLayers::line(double x1, double y1, double x2, double y2, QColor colour) {
    QPainter painter(&base_);
    painter.setPen(QPen(colour, 0));
    painter.drawLine(toPixels(x1, y1), toPixels(x2, y2));
}

void SurfaceLayers::print(double x, double y, const QString& text, QColor colour) {
    QPainter painter(&base_);
    painter.setFont(textFont_);
    painter.setPen(colour);
    const QPointF topLeft = toPixels(x, y);
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(textFont_).ascent()), text);
}

void SurfaceLayers::paintBase(const std::function<void(QPainter&)>& draw) {
    QPainter painter(&base_);
    draw(painter);
}

void SurfaceLayers::paintOverPoints(const std::function<void(QPainter&)>& draw) {
    stamped_.clear(); // a dot stamped again now goes over what is painted here
    QPainter painter(&points_);
    draw(painter);
}

double SurfaceLayers::textWidth(const QString& text) const {
    return scale_.unitsAcross(QFontMetricsF(textFont_).horizontalAdvance(text), inner_.width());
}

double SurfaceLayers::textHeight(const QString&) const {
    return scale_.unitsUp(QFontMetricsF(textFont_).height(), inner_.height());
}

const QImage& SurfaceLayers::dot(double radius, QColor colour) {
    const qreal ratio = points_.devicePixelRatio();
    if (dot_.radius != radius || dot_.colour != colour.rgba() ||
        dot_.image.devicePixelRatio() != ratio) {
        const int side = static_cast<int>(std::ceil((2 * radius + 2) * ratio));
        dot_.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        dot_.image.setDevicePixelRatio(ratio);
        dot_.image.fill(Qt::transparent);
        QPainter painter(&dot_.image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(1, 1, 2 * radius, 2 * radius));
        dot_.radius = radius;
        dot_.colour = colour.rgba();
        stamped_.clear();
    }
    return dot_.image;
}

bool SurfaceLayers::stamp(QPainter* painter, double x, double y, double radius, QColor colour,
                          QRect& changed) {
    const QPointF centre = toPixels(x, y);
    const double r = std::abs(radius / scale_.width() * inner_.width());
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !std::isfinite(r) ||
        r > inner_.width())
        return false;
    const QRectF bounds(centre.x() - r - 1, centre.y() - r - 1, 2 * r + 2, 2 * r + 2);
    if (!bounds.intersects(QRectF(QPointF(0, 0), inner_.size())))
        return false;
    // Stamped on whole device pixels, so every dot of a radius looks the same.
    const qreal ratio = points_.devicePixelRatio();
    const QPointF topLeft(std::round(bounds.left() * ratio) / ratio,
                          std::round(bounds.top() * ratio) / ratio);
    const QImage& image = dot(r, colour);
    // A dot stamped where the same dot already is changes nothing: many points of a long sweep
    // fall on one spot.
    const int margin = image.width();
    const int stride = points_.width() + 2 * margin;
    if (stamped_.empty())
        stamped_.assign(static_cast<std::size_t>(stride) *
                            static_cast<std::size_t>(points_.height() + 2 * margin),
                        false);
    const long column = std::lround(topLeft.x() * ratio) + margin;
    const long row = std::lround(topLeft.y() * ratio) + margin;
    if (column >= 0 && column < stride && row >= 0 && row < points_.height() + 2 * margin) {
        const auto spot = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) +
                          static_cast<std::size_t>(column);
        if (stamped_[spot])
            return false;
        stamped_[spot] = true;
    }
    if (painter) {
        painter->drawImage(topLeft, image);
    } else {
        QPainter own(&points_);
        own.drawImage(topLeft, image);
    }
    changed |= bounds.translated(inner_.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1);
    return true;
}

QRect SurfaceLayers::circle(double x, double y, double radius, QColor colour) {
    QRect changed;
    stamp(nullptr, x, y, radius, colour, changed);
    return changed;
}

QRect SurfaceLayers::circles(const std::vector<QPointF>& centres, double radius, QColor colour) {
    QRect changed;
    if (centres.empty())
        return changed;
    // The dot is made before the painter opens on the layer it is stamped on.
    dot(std::abs(radius / scale_.width() * inner_.width()), colour);
    QPainter painter(&points_);
    for (const QPointF& centre : centres)
        stamp(&painter, centre.x(), centre.y(), radius, colour, changed);
    return changed;
}

void SurfaceLayers::copyTo(QPainter& painter, const QRectF& dirtyRect) const {
    const QRectF dirty = dirtyRect & inner_;
    const QRectF source(dirty.topLeft() - inner_.topLeft(), dirty.size());
    painter.drawImage(dirty, base_,
                      QRectF(source.topLeft() * base_.devicePixelRatio(),
                             source.size() * base_.devicePixelRatio()));
    painter.drawImage(dirty, points_,
                      QRectF(source.topLeft() * points_.devicePixelRatio(),
                             source.size() * points_.devicePixelRatio()));
}

QImage SurfaceLayers::snapshot() const {
    QImage image = base_.copy();
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), points_);
    return image;
}
