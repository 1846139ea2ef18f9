#include "sweep/pointreadout.h"

#include "sweepdata/pointvalues.h"

namespace pointreadout {

std::optional<std::size_t> nearest(const std::vector<PointDetails>& points, double frequencyMHz) {
    if (points.empty())
        return std::nullopt;
    std::size_t lo = 0;
    std::size_t hi = points.size();
    while (lo < hi) { // the first point at or above the frequency
        const std::size_t mid = (lo + hi) / 2;
        if (points[mid].frequencyMHz < frequencyMHz)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == points.size())
        return lo - 1;
    if (lo > 0 &&
        frequencyMHz - points[lo - 1].frequencyMHz <= points[lo].frequencyMHz - frequencyMHz)
        return lo - 1;
    return lo;
}

QString frequencyText(double frequencyMHz) {
    return QString::number(frequencyMHz, 'f', 3) + QStringLiteral(" MHz");
}

QString text(const PointDetails& point) {
    const pointvalues::Values v = pointvalues::of(point);
    const QString atLeast = v.bound ? QStringLiteral("≥ ") : QString();
    const QString atMost = v.bound ? QStringLiteral("≤ ") : QString();
    const QString returnLoss =
        v.returnLossDb ? QString::number(*v.returnLossDb, 'f', 1) : QStringLiteral("∞");
    const QString swr = !v.swr    ? QStringLiteral("∞")
                        : v.bound ? QString::number(*v.swr)
                                  : QString::number(*v.swr, 'f', 2);
    return QStringLiteral("%1   SWR %2%3   RL %4%5 dB   |Γ| %6%7   reflected %8%9 %")
        .arg(frequencyText(point.frequencyMHz), atLeast, swr, atMost, returnLoss, atLeast,
             QString::number(v.reflection, 'f', 3), atLeast,
             QString::number(v.reflectedPercent, 'f', 1));
}

} // namespace pointreadout
