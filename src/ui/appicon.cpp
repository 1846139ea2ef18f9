#include "appicon.h"

#include "uicolours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {
QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(uicolours::Grey);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double margin = size * 0.1;
    const double width = size - 2 * margin;
    const double amplitude = size * 0.32;
    QPainterPath wave;
    for (int i = 0; i <= 64; ++i) {
        const double x = margin + width * i / 64.0;
        const double y = size / 2.0 - amplitude * std::sin(2 * std::numbers::pi * i / 64.0);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.setPen(QPen(uicolours::TraceGreen, std::max(2.0, size / 12.0)));
    painter.drawPath(wave);
    return pixmap;
}
} // namespace

QIcon appIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 32, 64})
            i.addPixmap(drawIcon(size));
        return i;
    }();
    return icon;
}
