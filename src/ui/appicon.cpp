#include "ui/appicon.h"

#include "ui/drawing/uicolours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

QImage paintAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(uicolours::Grey);
    QPainter painter(&image);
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
    painter.end();
    return image;
}

QIcon appIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 32, 64})
            i.addPixmap(QPixmap::fromImage(paintAppIcon(size)));
        return i;
    }();
    return icon;
}
