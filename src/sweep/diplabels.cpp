/*
 * Places labels greedily: the anchors are taken from left to right, and each label avoids only
 * those already placed, which are not moved again. Each candidate is pushed into the plot by
 * inside() before clear() tests it, so the test sees the final position. When no candidate is
 * free, the label stays above its anchor and overlaps.
 */
#include "diplabels.h"

#include <algorithm>
#include <numeric>

namespace diplabels {

namespace {
constexpr double Gap = 6; // between a label and its anchor, and between labels

QRectF inside(QRectF r, const QRectF& plot) {
    // The inner max() keeps the bounds of the clamp in order when the label is wider than the
    // plot; it then starts at the left edge.
    r.moveLeft(std::clamp(r.left(), plot.left(), std::max(plot.left(), plot.right() - r.width())));
    r.moveTop(std::clamp(r.top(), plot.top(), std::max(plot.top(), plot.bottom() - r.height())));
    return r;
}

bool clear(const QRectF& r, const std::vector<Placed>& placed) {
    const QRectF spaced = r.adjusted(-Gap / 2, -Gap / 2, Gap / 2, Gap / 2);
    return std::none_of(placed.begin(), placed.end(),
                        [&](const Placed& p) { return p.label.intersects(spaced); });
}
} // namespace

QString text(const sweepanalysis::Dip& dip) {
    return QString::number(dip.frequencyMHz, 'f', 3) + QStringLiteral(" MHz  ") +
           QString::number(dip.minimumSwr, 'f', 2);
}

std::vector<Placed> place(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                          QRectF plot) {
    std::vector<std::size_t> order(anchors.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return anchors[a].x() < anchors[b].x(); });

    std::vector<Placed> placed;
    std::vector<Placed> result(anchors.size());
    for (std::size_t i : order) {
        const QPointF a = anchors[i];
        const QSizeF s = sizes[i];
        const QRectF above = inside(
            QRectF(a.x() - s.width() / 2, a.y() - Gap - s.height(), s.width(), s.height()), plot);
        const QRectF below =
            inside(QRectF(a.x() - s.width() / 2, a.y() + Gap, s.width(), s.height()), plot);
        QRectF chosen = above;
        bool found = clear(above, placed);
        if (!found && clear(below, placed)) {
            chosen = below;
            found = true;
        }
        // Further up or down the plot, nearest first.
        const double step = s.height() + Gap;
        // With labels 14 high the step is 20, so 20, 40 and 60 pixels are tried in turn. The limit
        // ends the search on a crowded plot.
        for (int k = 1; !found && k * step < plot.height() * 2; ++k)
            for (const QRectF& start : {above, below}) {
                const QRectF r =
                    inside(start.translated(0, start == above ? -k * step : k * step), plot);
                if (clear(r, placed)) {
                    chosen = r;
                    found = true;
                    break;
                }
            }
        // Stored under the anchor's own index, so the result follows the caller's order and not
        // the sorted one.
        result[i] = {a, chosen};
        placed.push_back(result[i]);
    }
    return result;
}

} // namespace diplabels
