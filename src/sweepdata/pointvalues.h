#pragma once

#include "sweepdata/sweepdetails.h"

#include <optional>

// What a point's readings say on a 50-ohm line: the one source of the numbers that the readout
// line, the marker table and the CSV export show for a point.
namespace pointvalues {

struct Values {
    // The SWR as measured, never clipped; nothing where it is infinite: the forward and reverse
    // readings are equal (|Γ| = 1), which the sweep plots as SWR 100.
    std::optional<double> swr;
    // Only a bound is known: a point read from a file at a clip limit lies at or beyond it; the
    // SWR, |Γ| and the reflected power are then lower bounds and the return loss an upper one.
    bool bound = false;
    double reflection = 1;              // |Γ|
    std::optional<double> returnLossDb; // nothing where it is infinite (SWR 1)
    double reflectedPercent = 100;
};

Values of(const PointDetails& point);

// Whether the value plotted and stored for the point in a display mode is not the SWR measured:
// the SWR lay beyond the mode's clip limit (10 linear, 100 logarithmic), or was infinite, or
// only the limit is known.
bool clipped(const PointDetails& point, bool linear);

} // namespace pointvalues
