/*
 * Measures the stretches of a band plan back to back as one pass, so that the point count, the
 * progress and Stop Now cover them all together. Each point goes from measurePoint() to the engine
 * and then to PassControl::pointDone(), whose answer decides whether the next one is taken.
 */
#include "sweep/bandsweeprun.h"

#include "link/analysersession.h"
#include "sweep/pointmeasure.h"
#include "sweep/sweepengine.h"

#include <QElapsedTimer>

bool BandSweepRun::run(const std::vector<bandsweep::Stretch>& plan) {
    if (plan.empty())
        return false;
    AnalyserSession& analyser = engine_.analyser();
    PassControl& control = engine_.passControl();
    QElapsedTimer clock;
    clock.start();
    const int total = std::min(bandsweep::pointCount(plan), SweepData::Columns);
    const int readings = engine_.readingsPerPoint();
    control.begin(total, readings);
    int column = 0;
    bool completed = true;
    for (const bandsweep::Stretch& s : plan) {
        const bool settled = analyser.retune(s.kHz(0)).ok();
        analyser.pause(1);
        // A failed settling exchange ends the whole run, not just this band: `completed` is tested
        // again after the inner loop.
        completed = settled && !analyser.quitting() && !control.stopRequested();
        for (int i = 0; completed && i < s.points && column < total; ++i) {
            const double f = s.kHz(i) / 1000;
            const auto point = measurePoint(analyser, f, s.kHz(i), readings);
            if (!point || analyser.quitting()) {
                completed = false;
                break;
            }
            // The sweep on screen goes once the first point has come.
            if (column == 0) {
                engine_.requestFresh();
                engine_.takeOver();
            }
            engine_.tellPoint(column, *point);
            ++column;
            // Events run before pointDone(), so a waiting Stop Now takes effect here and not one
            // exchange later.
            analyser.processEventsOnce();
            completed = !analyser.quitting() && control.pointDone(f, column);
        }
        if (!completed)
            break;
    }
    control.end();
    if (analyser.quitting())
        return false;
    PassEnd end;
    end.kind = SweepRequest::Kind::Bands;
    // A failure in the second band after 50 stored points is CutShort; a failure before the first
    // point is Nothing.
    end.how = completed    ? PassEnd::How::Completed
              : column > 0 ? PassEnd::How::CutShort
                           : PassEnd::How::Nothing;
    end.seconds = clock.nsecsElapsed() / 1e9;
    engine_.endPass(end);
    return completed;
}
