#pragma once

#include "sweepanalysis.h"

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

} // namespace diplabels
