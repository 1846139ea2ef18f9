#include "sweep/resonancesearch.h"

#include "analysis/sweepanalysis.h"
#include "link/analysersession.h"
#include "sweep/pointmeasure.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QElapsedTimer>

bool ResonanceSearch::run() {
    AnalyserSession& analyser = engine_.analyser();
    PassControl& control = engine_.passControl();
    stretches_.clear();
    QElapsedTimer clock;
    clock.start();
    const SweepRequest& request = engine_.request();
    const sweepplan::Range range = sweepplan::rangeOf(request.startText, request.endText);
    const double coarseStepMHz = sweepplan::passStepMHz(0, range.spanMHz);
    std::vector<PointDetails> points;
    engine_.requestFresh();
    if (!engine_.runPass(range, coarseStepMHz, &points))
        return false;

    stretches_ =
        resonanceplan::fineStretches(range, coarseStepMHz, points, sweepanalysis::analyse(points));
    const sweepplan::PassPoints grid = resonanceplan::fineGrid(range);
    int total = static_cast<int>(points.size());
    for (const resonanceplan::Stretch& s : stretches_)
        total += s.count();
    int done = static_cast<int>(points.size());

    // The fine points are a pass of their own for Stop Now and the progress line.
    const int readings = engine_.readingsPerPoint();
    control.begin(total - done, readings);
    std::vector<PointDetails> fine;
    bool completed = true;
    for (const resonanceplan::Stretch& s : stretches_) {
        const bool settled = analyser.retune(grid.kHz(s.first)).ok();
        analyser.pause(1);
        completed = settled && !analyser.quitting() && !control.stopRequested();
        for (int j = s.first; completed && j <= s.last; ++j) {
            const double f = grid.MHz(j);
            auto point = measurePoint(analyser, f, grid.kHz(j), readings);
            if (!point || analyser.quitting()) {
                completed = false;
                break;
            }
            point->fine = true;
            engine_.tellPoint(-1, *point);
            fine.push_back(*point);
            emit engine_.searchProgressed(++done, total, f);
            analyser.processEventsOnce();
            completed = !analyser.quitting() &&
                        control.pointDone(f, done - static_cast<int>(points.size()));
        }
        if (!completed)
            break;
    }
    control.end();
    if (analyser.quitting())
        return false;

    // What was measured stays, as the points of a pass cut short do.
    engine_.document().mergeFinePoints(fine);
    PassEnd end;
    end.kind = SweepRequest::Kind::Resonances;
    end.how = completed ? PassEnd::How::Completed : PassEnd::How::CutShort;
    end.seconds = clock.nsecsElapsed() / 1e9;
    engine_.endPass(end);
    return completed;
}
