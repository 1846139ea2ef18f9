#pragma once

#include "sweepdata/sweepdetails.h"

#include <QString>

#include <optional>
#include <vector>

// The readout line under the scope: a point's SWR with what follows from it on a 50-ohm line.
namespace pointreadout {

// The point of `points` (in ascending frequency) nearest to `frequencyMHz`; nothing when empty.
std::optional<std::size_t> nearest(const std::vector<PointDetails>& points, double frequencyMHz);

// "14.215 MHz   SWR 1.23   RL 19.7 dB   |Γ| 0.103   reflected 1.1 %", the values of
// pointvalues::of(). A point that a file stores at a clip limit is known only to lie at or beyond
// it: "SWR ≥ 10", with the bounds that follow for the rest. Equal readings give "SWR ∞".
QString text(const PointDetails& point);
// The frequency under the pointer alone, where no point is shown: "14.215 MHz".
QString frequencyText(double frequencyMHz);

} // namespace pointreadout
