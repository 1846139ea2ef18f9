/*
 * Computes the geometry of the meter face. Needle and SWR marks both rest on needleDirection(),
 * and the marks take their positions from the meter table, so a change of angle moves both
 * together. fitInto() then maps face pixels to a real area.
 */
#include "diagnostic/meterface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace meterface {

QPointF needleDirection(double position) {
    // Both signs are negative because position 0 points left and y grows downwards: position 50 is
    // 90 degrees and gives (0, -1), straight up.
    const double radians = position * DegreesPerPosition * std::numbers::pi / 180.0;
    return {-std::cos(radians), -std::sin(radians)};
}

QPointF scaleCrossing(double position) {
    const QPointF d = needleDirection(position);
    // Length along the ray to the scale line. At position 50 it is -220 / -1 = 220, giving (252,
    // 130); at position 27, the SWR 1 mark, the crossing lies near x = 58.
    const double t = (ScaleY - Pivot.y()) / d.y();
    return Pivot + d * t;
}

QLineF needle(double position, double length) {
    return {Pivot, Pivot + needleDirection(position) * length};
}

int reflectedPercent(double swr) {
    const double gamma = (swr - 1) / (swr + 1);
    // SWR 3 gives gamma 0.5 and so 25 percent; SWR 1.5 gives 0.2 and 4 percent.
    return static_cast<int>(std::lround(100 * gamma * gamma));
}

std::vector<Mark> swrMarks(const MeterTable& table) {
    struct Printed {
        MarkKind kind;
        double swr;
        const char* label;
    };
    static constexpr Printed printed[] = {
        {MarkKind::Long, 1, "1"},   {MarkKind::Short, 1.1, ""}, {MarkKind::Short, 1.2, ""},
        {MarkKind::Short, 1.3, ""}, {MarkKind::Short, 1.4, ""}, {MarkKind::Long, 1.5, "1.5"},
        {MarkKind::Short, 1.6, ""}, {MarkKind::Short, 1.7, ""}, {MarkKind::Short, 1.8, ""},
        {MarkKind::Short, 1.9, ""}, {MarkKind::Long, 2, "2"},   {MarkKind::Short, 2.5, ""},
        {MarkKind::Long, 3, "3"},   {MarkKind::Set, 70, "SET"},
    };
    std::vector<Mark> marks;
    for (const Printed& p : printed) {
        const auto position = table.needlePosition(p.swr);
        if (!position)
            continue;
        Mark m;
        m.kind = p.kind;
        m.swr = p.swr;
        m.position = *position;
        m.above = QString::fromLatin1(p.label);
        if (p.kind == MarkKind::Long)
            m.below = QString::number(reflectedPercent(p.swr));
        m.foot = scaleCrossing(m.position);
        marks.push_back(m);
    }
    return marks;
}

double powerMarkX(int index) {
    // The ends are doubles, so nothing is cut off: index 5 gives 121 + 269 * 5 / 10 = 255.5.
    return PowerScaleLeft + (PowerScaleRight - PowerScaleLeft) * index / (PowerScaleMarks - 1);
}

Fit fitInto(QSizeF area) {
    Fit fit;
    // The smaller ratio wins, so the face fits both ways: an area of 1008 x 350 gives scale 1 and
    // origin (252, 0).
    fit.scale = std::min(area.width() / Width, area.height() / Height);
    fit.origin =
        QPointF((area.width() - Width * fit.scale) / 2, (area.height() - Height * fit.scale) / 2);
    return fit;
}

} // namespace meterface
