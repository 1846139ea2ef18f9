#pragma once

#include <utility>

// The arithmetic of zooming the scope: a span dragged across the plot, the wheel's steps about
// the pointer, and Zoom Out.
namespace scopezoom {

struct Span {
    double startMHz = 0;
    double endMHz = 0;
    double width() const { return endMHz - startMHz; }
    bool operator==(const Span&) const = default;
};

// The narrowest view the wheel gives: a few points of a 1 kHz sweep across the plot.
constexpr double NarrowestViewMHz = 0.01;
// Each step of the wheel (one notch) narrows the view to this share of its width.
constexpr double StepFactor = 0.8;

// The view after `steps` notches of the wheel (positive narrows) about `pointerMHz`, which stays
// where it is on the plot (to the kHz); never wider than `full` nor outside it. A view narrower
// than `full` is a whole number of 10 kHz wide and starts on a whole kHz.
Span wheel(Span view, Span full, double pointerMHz, double steps);
// Zoom Out: the range three times as wide about its centre, kept inside 0 to 60 MHz.
std::pair<int, int> zoomedOutKHz(int startKHz, int endKHz);

} // namespace scopezoom
