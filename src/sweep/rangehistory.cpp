#include "sweep/rangehistory.h"

#include "sweepdata/rangeentry.h"

void RangeHistory::setAside(SweepDocument& document, const QString& startText,
                            const QString& endText) {
    if (document.details().empty())
        return;
    SweepDocument::Kept sweep = document.takeSweep();
    sweep.setup.startText = startText;
    sweep.setup.endText = endText;
    entries_.push_back(
        {rangeentry::kHzOf(startText), rangeentry::kHzOf(endText), std::move(sweep)});
    if (entries_.size() > KeptAtMost)
        entries_.pop_front();
}

bool RangeHistory::bringBack(SweepDocument& document, const QString& startText,
                             const QString& endText, bool linear) {
    const int start = rangeentry::kHzOf(startText);
    const int end = rangeentry::kHzOf(endText);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->startKHz != start || it->endKHz != end)
            continue;
        SweepDocument::Kept sweep = std::move(it->sweep);
        entries_.erase(std::next(it).base());
        document.putBack(std::move(sweep));
        if (document.setup().linear != linear)
            document.setDisplay(linear);
        return true;
    }
    return false;
}
