#pragma once

#include <QPointF>
#include <QString>

#include <optional>

// Where the frequency readout goes for a press on the plot, all in the plot's user units.
struct CursorPlacement {
    double left;
    double top;
    QString caption;
};

// A left press between start and end (both included) shows the frequency under the pointer,
// centred on it and one label height below it; anything else shows nothing. The label's height
// is negative in the plot's upward scale.
std::optional<CursorPlacement> cursorFor(bool leftButton, float x, float y, double startMHz,
                                         double endMHz, double labelWidth, double labelHeight);
