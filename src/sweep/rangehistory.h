#pragma once

#include "sweep/sweepdocument.h"

#include <deque>

// The sweeps of the ranges left most recently, set aside whole so that going back to a range
// brings its sweep back as it was.
class RangeHistory {
  public:
    static constexpr std::size_t KeptAtMost = 8;

    // The document's sweep, when it has points, set aside under the range it was measured over.
    void setAside(SweepDocument& document, const QString& startText, const QString& endText);
    // The sweep set aside for the range from `startText` to `endText`, put back into the document
    // and shown in the display mode `linear`; false when there is none.
    bool bringBack(SweepDocument& document, const QString& startText, const QString& endText,
                   bool linear);

  private:
    struct Entry {
        int startKHz;
        int endKHz;
        SweepDocument::Kept sweep;
    };
    std::deque<Entry> entries_; // newest last
};
