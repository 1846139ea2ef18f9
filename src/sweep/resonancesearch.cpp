#include "sweep/resonancesearch.h"

#include "analysis/diplocator.h"
#include "analysis/sweepanalysis.h"
#include "link/analysersession.h"
#include "link/protocol/protocol.h"
#include "sweep/pointmeasure.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>

namespace {

// A fine point goes out as the word for its frequency in kHz, and stands at the frequency that
// word tunes the analyser to.
struct Tuning {
    double kHz;
    double frequencyMHz;
};
Tuning tuningFor(double frequencyMHz) {
    return {frequencyMHz * 1000, protocol::tunedMHz(frequencyMHz)};
}

// The fine points in rising frequency; of a frequency measured twice, the later reading.
std::vector<PointDetails> inOrder(std::vector<PointDetails> fine) {
    std::stable_sort(fine.begin(), fine.end(), [](const PointDetails& a, const PointDetails& b) {
        return a.frequencyMHz < b.frequencyMHz;
    });
    std::vector<PointDetails> out;
    for (const PointDetails& p : fine) {
        if (!out.empty() && out.back().frequencyMHz == p.frequencyMHz)
            out.back() = p;
        else
            out.push_back(p);
    }
    return out;
}

} // namespace

bool ResonanceSearch::run() {
    AnalyserSession& analyser = engine_.analyser();
    PassControl& control = engine_.passControl();
    plans_.clear();
    QElapsedTimer clock;
    clock.start();
    const SweepRequest& request = engine_.request();
    const sweepplan::Range range = sweepplan::rangeOf(request.startText, request.endText);
    const double coarseStepMHz = sweepplan::passStepMHz(0, range.spanMHz);
    std::vector<PointDetails> points;
    engine_.requestFresh();
    if (!engine_.runPass(range, coarseStepMHz, &points))
        return false;

    plans_ = resonanceplan::plan(points, coarseStepMHz, sweepanalysis::analyse(points));
    const int coarse = static_cast<int>(points.size());
    int total = coarse;
    for (const resonanceplan::DipPlan& p : plans_)
        total += p.points();
    int done = coarse;

    // The fine points are a pass of their own for Stop Now and the progress line.
    const int readings = engine_.readingsPerPoint();
    control.begin(total - done, readings);
    std::vector<PointDetails> fine;
    bool completed = true;
    for (const resonanceplan::DipPlan& p : plans_) {
        DipLocator locator(p, range);
        auto next = locator.nextMHz();
        if (!next)
            continue;
        const bool settled = analyser.retune(tuningFor(*next).kHz).ok();
        analyser.pause(1);
        completed = settled && !analyser.quitting() && !control.stopRequested();
        for (; completed && next; next = locator.nextMHz()) {
            const Tuning tuning = tuningFor(*next);
            auto point = measurePoint(analyser, tuning.frequencyMHz, tuning.kHz, readings);
            if (!point || analyser.quitting()) {
                completed = false;
                break;
            }
            point->fine = true;
            locator.take(point->frequencyMHz, point->swr);
            engine_.tellPoint(-1, *point);
            fine.push_back(*point);
            emit engine_.searchProgressed(++done, total, point->frequencyMHz);
            analyser.processEventsOnce();
            completed =
                !analyser.quitting() && control.pointDone(point->frequencyMHz, done - coarse);
        }
        if (!completed)
            break;
    }
    control.end();
    if (analyser.quitting())
        return false;

    // What was measured stays, as the points of a pass cut short do.
    engine_.document().mergeFinePoints(inOrder(std::move(fine)));
    PassEnd end;
    end.kind = SweepRequest::Kind::Resonances;
    end.how = completed ? PassEnd::How::Completed : PassEnd::How::CutShort;
    end.seconds = clock.nsecsElapsed() / 1e9;
    engine_.endPass(end);
    return completed;
}
