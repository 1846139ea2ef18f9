#pragma once

#include "analysis/bandplan.h"

#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

namespace bandcurve {

// A band's SWR from edge to edge on a logarithmic scale from 1 to 10, with the 2:1 line, inside
// `rect` less a small margin; `points` are (frequency in MHz, SWR).
void paint(QPainter& painter, const QRectF& rect, const bandplan::Band& band,
           const std::vector<QPointF>& points);

} // namespace bandcurve
