#include "windowfit.h"

#include <algorithm>

WindowFit fitWindow(QSize size, QMargins frame, QRect screen, const QList<QRect>& available,
                    std::optional<QPoint> remembered) {
    const QSize framed = size.grownBy(frame);
    if (remembered)
        for (const QRect& area : available)
            if (area.contains(QRect(*remembered, framed)))
                return {*remembered, size, false};

    const QRect area = available.isEmpty() ? screen : available.first();
    const QSize fitted = size.boundedTo(area.size().shrunkBy(frame)).expandedTo(QSize(1, 1));
    const QSize fittedFramed = fitted.grownBy(frame);
    const int x = screen.left() + (screen.width() - fittedFramed.width()) / 2;
    const int y = screen.top() + (screen.height() - fittedFramed.height()) / 2;
    const QPoint topLeft(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - fittedFramed.width())),
                         std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - fittedFramed.height())));
    return {topLeft, fitted, fitted != size};
}
