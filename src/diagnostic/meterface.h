#pragma once

#include "diagnostic/metertable.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// Where everything on the SWR meter's face stands, in pixels of the 504 x 350 face (y grows
// downwards). The needle pivots at the middle of the bottom edge and turns 1.8 degrees per unit
// of position, from 0 (pointing left) through 50 (straight up) to 100 (pointing right). Each
// mark of the SWR scale stands where the needle crosses the scale line at that mark's position,
// so needle and face agree at every row of the meter table.
namespace meterface {

inline constexpr double Width = 504;
inline constexpr double Height = 350;
inline constexpr QPointF Pivot{Width / 2, Height};
inline constexpr double DegreesPerPosition = 1.8;
inline constexpr int MinPosition = 0;
inline constexpr int MaxPosition = 100;

// The SWR scale line, 220 pixels above the pivot.
inline constexpr double ScaleY = 130;
inline constexpr double ScaleThickness = 3;
// Red band under the scale line from the "3" mark to the end.
inline constexpr double BandHeight = 11;

// The decorative reflected-power scale: a line with eleven marks hanging from it.
inline constexpr double PowerScaleY = 205.5;
inline constexpr double PowerScaleLeft = 121;
inline constexpr double PowerScaleRight = 390;
inline constexpr int PowerScaleMarks = 11;

inline constexpr QRectF TitleRect{0, 31, Width, 22};
inline constexpr QRectF PowerCaptionRect{PowerScaleLeft - 60, 274,
                                         PowerScaleRight - PowerScaleLeft + 120, 28};

// Unit vector of the needle at `position`.
QPointF needleDirection(double position);
// Where the needle ray at `position` meets the scale line; positions 0 and 100 run parallel to it
// and never meet it, so only 0 < position < 100 is meaningful.
QPointF scaleCrossing(double position);
// The needle from the pivot, `length` face pixels long.
QLineF needle(double position, double length);

enum class MarkKind { Long, Short, Set };

struct Mark {
    MarkKind kind = MarkKind::Short;
    double swr = 1;
    int position = 0;
    QString above; // the SWR over a long mark, "SET" at the end
    QString below; // the reflected power in whole percent under a long mark
    QPointF foot;  // where the mark meets the scale line
};

// The marks of the SWR scale, their positions taken from the meter table.
std::vector<Mark> swrMarks(const MeterTable& table);
// 100 x ((SWR - 1) / (SWR + 1))^2 rounded to whole percent.
int reflectedPercent(double swr);
// The x of mark `index` (0 to 10) of the reflected-power scale.
double powerMarkX(int index);

// How the face is fitted into a meter area: scaled with its proportions kept and centred.
struct Fit {
    double scale = 1;
    QPointF origin; // where the face's top left corner lands in the area
    QPointF map(QPointF facePoint) const { return origin + facePoint * scale; }
};
Fit fitInto(QSizeF area);

} // namespace meterface
