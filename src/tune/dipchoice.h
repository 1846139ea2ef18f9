#pragma once

#include "analysis/sweepanalysis.h"

#include <optional>

// Which dip of a sweep Tune follows: the one under the selected marker; else the one nearest the
// target; else the lowest. Nothing where the sweep has no dip.
namespace dipchoice {

const sweepanalysis::Dip* dipToFollow(const sweepanalysis::Analysis& analysis,
                                      std::optional<double> markerMHz,
                                      std::optional<double> targetMHz);

} // namespace dipchoice
