/*
 * Draws in user coordinates onto two images of equal size and shows one over the other: lines and
 * text go to base_, circles to points_, so circles lie on top whatever the order of calls. The
 * drawing calls run allocate() first, which replaces and clears both images when the inner size or
 * pixel ratio has changed; after that the picture must be drawn again. Image coordinates start at
 * the top-left corner of inner_, the area within the border.
 */
#include "picturebox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int BorderPx = 1;
}

PictureBox::PictureBox(QColor background, bool border, QWidget* parent, qreal renderRatio)
    : QWidget(parent), background_(background), border_(border), renderRatio_(renderRatio) {
    // Qt no longer erases the background, so paintEvent() has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    allocate();
}

void PictureBox::allocate() {
    const int b = border_ ? BorderPx : 0;
    // At least one pixel each way, so a widget of no size still gets images that can be painted
    // on.
    inner_ = QRectF(b, b, std::max(1, width() - 2 * b), std::max(1, height() - 2 * b));
    const qreal ratio = renderRatio_ > 0 ? renderRatio_ : devicePixelRatioF();
    const QSize pixels = (inner_.size() * ratio).toSize();
    if (base_.size() == pixels && base_.devicePixelRatio() == ratio)
        return;
    base_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    base_.setDevicePixelRatio(ratio);
    points_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    points_.setDevicePixelRatio(ratio);
    // New images hold undefined pixels. clear() calls allocate() again, which returns at once only
    // because size and ratio are already set.
    clear();
}

void PictureBox::resizeEvent(QResizeEvent*) { allocate(); }

void PictureBox::clear() {
    allocate();
    base_.fill(background_);
    points_.fill(Qt::transparent);
    update();
}

void PictureBox::line(double x1, double y1, double x2, double y2, QColor colour) {
    allocate();
    QPainter painter(&base_);
    // Width 0 makes a cosmetic pen, one device pixel wide at any ratio.
    painter.setPen(QPen(colour, 0));
    painter.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    update();
}

void PictureBox::print(double x, double y, const QString& text, QColor colour) {
    allocate();
    QPainter painter(&base_);
    painter.setFont(textFont_);
    painter.setPen(colour);
    const QPointF topLeft = toPixels(x, y);
    // drawText() expects the baseline; adding the ascent makes y the top of the text.
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(textFont_).ascent()), text);
    update();
}

double PictureBox::textWidth(const QString& text) const {
    return scale_.unitsAcross(QFontMetricsF(textFont_).horizontalAdvance(text), inner_.width());
}

double PictureBox::textHeight(const QString&) const {
    return scale_.unitsUp(QFontMetricsF(textFont_).height(), inner_.height());
}

void PictureBox::circle(double x, double y, double radius, QColor colour) {
    allocate();
    const QPointF centre = toPixels(x, y);
    // The radius is scaled by the horizontal axis alone, so the mark stays round when the axes
    // differ.
    const double r = std::abs(radius / scale_.width() * inner_.width());
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !std::isfinite(r))
        return;
    const QRectF bounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    if (!bounds.intersects(QRectF(QPointF(0, 0), inner_.size())))
        return;
    QPainter painter(&points_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    painter.drawEllipse(bounds);
    painter.end();
    // `bounds` is relative to inner_ and is shifted to widget coordinates; the margin covers the
    // pen and the smoothed edge.
    update(bounds.translated(inner_.topLeft()).toAlignedRect().adjusted(-2, -2, 2, 2));
}

QImage PictureBox::snapshot() const {
    QImage image = base_.copy();
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), points_);
    return image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF dirty = QRectF(event->rect()) & inner_;
    const QRectF source(dirty.topLeft() - inner_.topLeft(), dirty.size());
    // The source rectangle counts image pixels: at ratio 2 with a border of 1, widget position 11
    // is image position 10 and pixel 20.
    painter.drawImage(dirty, base_, QRectF(source.topLeft() * base_.devicePixelRatio(),
                                           source.size() * base_.devicePixelRatio()));
    painter.drawImage(dirty, points_, QRectF(source.topLeft() * points_.devicePixelRatio(),
                                             source.size() * points_.devicePixelRatio()));
    if (border_) {
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel offset centres the line on the outermost pixels.
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), scale_.toUser(event->position() - inner_.topLeft(), inner_.size()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit released(event->button()); }
