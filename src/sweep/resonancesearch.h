#pragma once

#include "analysis/resonanceplan.h"
#include "analysis/sweepanalysis.h"
#include "sweep/sweephost.h"

#include <functional>

class AnalyserSession;
class SweepEngine;

// Find Resonances: a coarse pass over the range at the automatic step, drawn, stored and reported
// as any pass; then, around each dip it shows, stretches measured at 1 kHz, each after a settling
// exchange, drawn on top as they come and merged into the sweep table; then the lowest SWR
// reported to 1 kHz. Runs on the window's thread and lets window events run after every point.
class ResonanceSearch {
  public:
    // Where the search is among its fine points: point `point` (from 1) of `total`, at
    // `frequencyMHz`, the coarse pass's points counted in both. The coarse pass shows its own
    // progress as any pass does.
    struct Progress {
        int point = 0;
        int total = 0;
        double frequencyMHz = 0;
    };
    using ProgressListener = std::function<void(const Progress&)>;

    ResonanceSearch(AnalyserSession& analyser, SweepHost& host, SweepEngine& engine)
        : analyser_(analyser), host_(host), engine_(engine) {}

    // Runs the whole search; true when it ran to its end, false when an exchange failed, it was
    // stopped, or the program is ending. Ignored while the search or a sweep runs.
    bool run();
    // Stop Now: ends the running search after the point being measured, in the coarse pass or
    // among the fine points; nothing more is sent.
    void stopNow();
    bool running() const { return running_; }

    void setProgressListener(ProgressListener listener) { listener_ = std::move(listener); }
    const Progress& progress() const { return progress_; }
    // The stretches measured at 1 kHz by the last search, and its analysis at the end.
    const std::vector<resonanceplan::Stretch>& stretches() const { return stretches_; }
    const sweepanalysis::Analysis& analysis() const { return analysis_; }

    // The report after a search: "Lowest SWR 1.16 at 14.195 MHz" after the heading.
    static QString reportText(const QString& heading, double lowestSwr, double frequencyMHz);

  private:
    bool finish(bool completed);
    void tellProgress(int point, int total, double frequencyMHz);

    AnalyserSession& analyser_;
    SweepHost& host_;
    SweepEngine& engine_;
    bool running_ = false;
    Progress progress_;
    ProgressListener listener_;
    std::vector<resonanceplan::Stretch> stretches_;
    sweepanalysis::Analysis analysis_;
};
