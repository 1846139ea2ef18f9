#pragma once

#include "pointmerge.h"

#include <optional>

class Quendral;

// One point of any pass: the exchange at the point's frequency (a failure is told to the user),
// and the value plotted for it in the display mode shown. Nothing when the exchange failed.
std::optional<MeasuredPoint> measurePoint(Quendral& module, double frequencyMHz, double kHz, bool linear);
