#pragma once

#include "ui/drawing/twips.h"

#include <QRect>

// Where the main window's parts stand in its design, in twips; the window scales the scope to its
// client area and keeps the rest at these sizes.
namespace mainlayout {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr QRect pixels() const { return twipsRect(left, top, width, height); }
};

// The window as designed, menu bar included.
constexpr int WindowWidth = 15360;
constexpr int WindowHeight = 11520;
// The scope down to the top of the control frames, and down to its heading line, which scales.
constexpr int ScopeHeight = 8760;
constexpr int ScaledHeight = 8280;
// The control frames stand this far above the bottom of the heading line's band.
constexpr int FramesRaise = 345;
constexpr TwipsRect Readout{960, 10110, 13440, 375};
constexpr TwipsRect PassTime{14040, 840, 1605, 315};
// The scope's left edge, which the readout line and the frames line up with.
constexpr int ScopeLeft = 960;

} // namespace mainlayout
