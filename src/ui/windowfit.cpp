#include "ui/windowfit.h"

#include <algorithm>
#include <cstdint>

namespace {
// Whether a window of `size` at `topLeft` lies wholly inside `area`, in arithmetic wide enough
// for any position a settings file may hold.
bool liesInside(const QRect& area, QPoint topLeft, QSize size) {
    const std::int64_t left = topLeft.x();
    const std::int64_t top = topLeft.y();
    return left >= area.left() && top >= area.top() && left + size.width() - 1 <= area.right() &&
           top + size.height() - 1 <= area.bottom();
}
} // namespace

WindowFit fitWindow(QSize size, QMargins frame, QRect screen, const QList<QRect>& available,
                    std::optional<QPoint> remembered) {
    const QSize framed = size.grownBy(frame);
    if (remembered)
        for (const QRect& area : available)
            if (liesInside(area, *remembered, framed))
                return {*remembered, size, false};

    const QRect area = available.isEmpty() ? screen : available.first();
    const QSize fitted = size.boundedTo(area.size().shrunkBy(frame)).expandedTo(QSize(1, 1));
    const QSize fittedFramed = fitted.grownBy(frame);
    const int x = screen.left() + (screen.width() - fittedFramed.width()) / 2;
    const int y = screen.top() + (screen.height() - fittedFramed.height()) / 2;
    const QPoint topLeft(
        std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - fittedFramed.width())),
        std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - fittedFramed.height())));
    return {topLeft, fitted, fitted != size};
}
