#include "scope/diplabels.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace diplabels {

namespace {
constexpr double Gap = 6; // between a label and its anchor, and between labels

QRectF inside(QRectF r, const QRectF& plot) {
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

namespace {
// Above the anchor where there is room, else below, else the nearest free place up or down the
// plot; nothing where no place is free.
std::optional<QRectF> freePlace(QPointF a, QSizeF s, const QRectF& plot,
                                const std::vector<Placed>& placed) {
    const QRectF above = inside(
        QRectF(a.x() - s.width() / 2, a.y() - Gap - s.height(), s.width(), s.height()), plot);
    const QRectF below =
        inside(QRectF(a.x() - s.width() / 2, a.y() + Gap, s.width(), s.height()), plot);
    if (clear(above, placed))
        return above;
    if (clear(below, placed))
        return below;
    const double step = s.height() + Gap;
    for (int k = 1; k * step < plot.height() * 2; ++k)
        for (const QRectF& start : {above, below}) {
            const QRectF r =
                inside(start.translated(0, start == above ? -k * step : k * step), plot);
            if (clear(r, placed))
                return r;
        }
    return std::nullopt;
}

QRectF abovePlace(QPointF a, QSizeF s, const QRectF& plot) {
    return inside(QRectF(a.x() - s.width() / 2, a.y() - Gap - s.height(), s.width(), s.height()),
                  plot);
}
} // namespace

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
        const auto free = freePlace(a, sizes[i], plot, placed);
        result[i] = {a, free ? *free : abovePlace(a, sizes[i], plot)};
        placed.push_back(result[i]);
    }
    return result;
}

Selection placeDeepest(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                       const std::vector<double>& swr, QRectF plot) {
    std::vector<std::size_t> order(anchors.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return swr[a] < swr[b]; });
    Selection selection;
    for (std::size_t i : order) {
        const auto free = selection.shown.size() < MostLabels
                              ? freePlace(anchors[i], sizes[i], plot, selection.marks)
                              : std::nullopt;
        if (!free) {
            ++selection.leftOut;
            continue;
        }
        selection.shown.push_back(i);
        selection.marks.push_back({anchors[i], *free});
    }
    return selection;
}

QString leftOutText(std::size_t leftOut) {
    return leftOut == 1 ? QStringLiteral("1 more dip, listed in Sweep Analysis")
                        : QStringLiteral("%1 more dips, listed in Sweep Analysis").arg(leftOut);
}

} // namespace diplabels
