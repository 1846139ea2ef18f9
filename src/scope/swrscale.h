#pragma once

#include "sweepdata/sweepdetails.h"

#include <QString>

#include <optional>
#include <vector>

// The vertical scale the scope shows the SWR on: the display mode's own (linear 1 to 10 or
// logarithmic 1 to 100), or one of the linear tuning scales that spread the low SWRs a match is
// tuned by over the whole plot. A tuning scale only changes how the points are shown, never
// the values the sweep keeps.
namespace swrscale {

enum class Choice { DisplayMode, UpTo1_5, UpTo2, UpTo3, UpTo5, Fit };

// A tuning scale: linear in SWR from 1 to `top`, a grid line every `lineStep` and a label on
// every `labelEvery`-th line.
struct Tuning {
    double top = 5;
    double lineStep = 0.5;
    int labelEvery = 2;
    bool operator==(const Tuning&) const = default;
};

// None for the display mode's scale and for Fit, which is resolved first.
std::optional<Tuning> tuning(Choice choice);
// The smallest fixed tuning scale that holds both the sweep's lowest SWR and the 2:1 line;
// 1 to 5 where none does or the sweep has no points.
Choice fit(std::optional<double> lowestSwr);
// The lowest SWR among the usable points; none without any.
std::optional<double> lowestSwr(const std::vector<PointDetails>& points);
// Fit resolved against the sweep's lowest SWR; every other choice as it is.
Choice resolved(Choice choice, std::optional<double> lowestSwr);

// How a choice is kept in the settings, and back (unknown text: the display mode's scale).
QString key(Choice choice);
Choice fromKey(const QString& key);

} // namespace swrscale
