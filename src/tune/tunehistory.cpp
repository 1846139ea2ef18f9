#include "tune/tunehistory.h"

#include <algorithm>

void TuneHistory::add(const TuneUpdate& update) {
    // A new run of Tune starts its clock again.
    if (!entries_.empty() && update.seconds < entries_.back().seconds)
        entries_.clear();
    const bool following = update.state == TuneUpdate::State::Following;
    entries_.push_back({update.seconds, following, update.resonanceMHz, update.resonanceSwr});
    while (!entries_.empty() && entries_.front().seconds < update.seconds - KeptSeconds)
        entries_.pop_front();
}

namespace {
template <typename Value>
std::pair<double, double> spanOf(const std::deque<TuneHistory::Entry>& entries, Value value) {
    bool any = false;
    double low = 0;
    double high = 0;
    for (const TuneHistory::Entry& e : entries) {
        if (!e.following)
            continue;
        const double v = value(e);
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    return {low, high};
}
} // namespace

std::pair<double, double> TuneHistory::frequencySpan() const {
    return spanOf(entries_, [](const Entry& e) { return e.resonanceMHz; });
}

std::pair<double, double> TuneHistory::swrSpan() const {
    return spanOf(entries_, [](const Entry& e) { return e.swr; });
}
