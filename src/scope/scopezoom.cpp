#include "scope/scopezoom.h"

#include "sweepdata/rangeentry.h"

#include <algorithm>
#include <cmath>

namespace scopezoom {

Span wheel(Span view, Span full, double pointerMHz, double steps) {
    const double width = std::clamp(view.width() * std::pow(StepFactor, steps),
                                    std::min(NarrowestViewMHz, full.width()), full.width());
    const double pointer = std::clamp(pointerMHz, view.startMHz, view.endMHz);
    const double share = view.width() > 0 ? (pointer - view.startMHz) / view.width() : 0.5;
    if (width >= full.width())
        return full;
    // In whole tens of kHz across and whole kHz at the start, so that every grid line of the view
    // stands on a whole kHz and its label is short.
    // A turn always moves the view by at least one step of 10 kHz, so that the rounding never
    // holds it where it was.
    constexpr double Ten = 0.01;
    double tens = std::max(1.0, std::round(width * 100)) / 100;
    if (steps > 0 && tens >= view.width() - 1e-9)
        tens = std::round((view.width() - Ten) * 100) / 100;
    if (steps < 0 && tens <= view.width() + 1e-9)
        tens = std::round((view.width() + Ten) * 100) / 100;
    tens = std::max(tens, Ten);
    if (tens >= full.width() - 1e-9)
        return full;
    double start = std::round((pointer - share * tens) * 1000) / 1000;
    start = std::clamp(start, full.startMHz, std::max(full.startMHz, full.endMHz - tens));
    return {start, start + tens};
}

std::pair<int, int> zoomedOutKHz(int startKHz, int endKHz) {
    const int span = endKHz - startKHz;
    int start = startKHz - span;
    int end = endKHz + span;
    // Held against one edge, the range keeps its new width from the other where it can.
    if (start < 0) {
        end = std::min(rangeentry::TopKHz, end - start);
        start = 0;
    }
    if (end > rangeentry::TopKHz) {
        start = std::max(0, start - (end - rangeentry::TopKHz));
        end = rangeentry::TopKHz;
    }
    return {start, end};
}

} // namespace scopezoom
