#pragma once

#include "analysis/sweepanalysis.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// The marks of the dips on the plot: where each label goes so that it stays inside the plot and
// clear of the others. Everything here is in the plot's pixels.
namespace diplabels {

// "14.195 MHz  1.16"
QString text(const sweepanalysis::Dip& dip);

struct Placed {
    QPointF anchor; // the dip's refined minimum
    QRectF label;
};

// Places a label of `sizes[i]` for each anchor (taken left to right): above its anchor where there
// is room, else below, else the nearest free place up or down the plot; always inside `plot`.
std::vector<Placed> place(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                          QRectF plot);

// The most labels a plot shows: past that they hide the curve they mark.
constexpr std::size_t MostLabels = 12;

struct Selection {
    std::vector<std::size_t> shown; // indices into the dips, deepest first
    std::vector<Placed> marks;      // one for each of `shown`, in the same order
    std::size_t leftOut = 0;        // dips without a label
};

// Labels for the deepest dips (lowest `swr` first) that find a place clear of the others, at
// most MostLabels; a dip whose label finds none goes without, and is counted.
Selection placeDeepest(const std::vector<QPointF>& anchors, const std::vector<QSizeF>& sizes,
                       const std::vector<double>& swr, QRectF plot);

// "642 more dips, listed in Sweep Analysis"
QString leftOutText(std::size_t leftOut);

} // namespace diplabels
