#pragma once

#include "tune/tuneupdate.h"

#include <deque>

// The last minute of Tune: the resonance and its SWR at each update, for the strip under the
// readout. An update that did not follow the dip leaves a gap.
class TuneHistory {
  public:
    static constexpr double KeptSeconds = 60;

    struct Entry {
        double seconds;
        bool following;
        double resonanceMHz;
        double swr;
    };

    void add(const TuneUpdate& update);
    void clear() { entries_.clear(); }
    const std::deque<Entry>& entries() const { return entries_; }
    // The time of the latest update; 0 with none.
    double latestSeconds() const { return entries_.empty() ? 0 : entries_.back().seconds; }
    // The lowest and highest resonance followed, in MHz; both 0 with none.
    std::pair<double, double> frequencySpan() const;
    std::pair<double, double> swrSpan() const;

  private:
    std::deque<Entry> entries_;
};
