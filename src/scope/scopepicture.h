#pragma once

#include "scope/scopedecorations.h"
#include "scope/scopegeometry.h"
#include "sweepdata/sweepdata.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

// What a picture of the scope shows.
struct ScopePicture {
    std::optional<ScopeGeometry> geometry; // none before the first graticule: an empty scope
    ScopeDecorations decorations;
    const SweepData* table = nullptr; // its points, as a redraw draws them
    bool zoomed = false;
    QString heading;
    QString footer;
    QColor windowColour; // the window's ground, which the ohms strip shares
};

namespace scopepicture {

// The scope as the main window shows it, drawn afresh at `ratio` times the pixel density: the
// frame, the four surfaces with the graticule, bands, references, points, dips and markers, the
// strips' titles and the heading line; under it the footer line. No widget is needed.
QImage render(const ScopePicture& picture, qreal ratio);

} // namespace scopepicture
