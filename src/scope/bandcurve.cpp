#include "scope/bandcurve.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace bandcurve {

void paint(QPainter& p, const QRectF& rect, const bandplan::Band& band,
           const std::vector<QPointF>& points) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect.adjusted(3, 3, -3, -3);
    p.fillRect(area, Qt::white);
    const auto y = [&](double swr) {
        return area.bottom() - area.height() * std::log10(std::clamp(swr, 1.0, 10.0));
    };
    const auto x = [&](double mhz) {
        return area.left() + area.width() * (mhz - band.lowMHz) / (band.highMHz - band.lowMHz);
    };
    p.setPen(QPen(QColor(0, 128, 0), 1, Qt::DashLine));
    p.drawLine(QPointF(area.left(), y(2)), QPointF(area.right(), y(2)));
    QPolygonF line;
    for (const QPointF& point : points)
        line << QPointF(x(point.x()), y(point.y()));
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    p.drawPolyline(line);
    p.setPen(Qt::gray);
    p.drawRect(area);
}

} // namespace bandcurve
