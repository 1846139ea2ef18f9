#include "sweep/bandsweeprun.h"

#include "sweep/pointmeasure.h"
#include "link/analysersession.h"
#include "sweep/sweepengine.h"
#include "sweep/sweephost.h"
#include "numbertext/textformat.h"

#include <QElapsedTimer>

bool BandSweepRun::run(const std::vector<bandsweep::Stretch>& plan) {
    PassControl& control = engine_.passControl();
    if (running_ || engine_.running() || engine_.passRunning() || control.running() || plan.empty() ||
        !analyser_.portReady())
        return false;
    running_ = true;
    QElapsedTimer clock;
    clock.start();
    host_.setSweepStopped(true);
    host_.setFileEntriesEnabled(false);
    const int total = std::min(bandsweep::pointCount(plan), SweepData::Columns);
    const int readings = host_.readingsPerPoint();
    control.begin(total, readings);
    int column = 0;
    bool completed = true;
    for (const bandsweep::Stretch& s : plan) {
        const bool settled = analyser_.retune(s.kHz(0)).ok();
        analyser_.pause(1);
        completed = settled && !host_.ending() && !control.stopRequested();
        for (int i = 0; completed && i < s.points && column < total; ++i) {
            const double f = s.kHz(i) / 1000;
            const auto point = measurePoint(analyser_, f, s.kHz(i), host_.linearSelected(), readings);
            if (!point || host_.ending()) {
                completed = false;
                break;
            }
            // The sweep on screen goes once the first point has come.
            if (column == 0) {
                host_.replaceSweepData();
                host_.drawGraticule(false);
            }
            host_.plotPoint(point->stored.frequencyMHz, point->stored.value, host_.pointRadius());
            host_.sweepData()[column] = point->stored;
            host_.storeDetails(column, point->details);
            ++column;
            analyser_.processEventsOnce();
            completed = !host_.ending() && control.pointDone(f, column);
        }
        if (!completed)
            break;
    }
    control.end();
    running_ = false;
    if (host_.ending())
        return false;
    if (column < SweepData::Columns && column > 0)
        host_.sweepData()[column] = SweepPoint{};
    if (completed) {
        host_.passCompleted();
        host_.setPassTime(textformat::generalForm(static_cast<float>(clock.nsecsElapsed() / 1e9)));
    } else if (column > 0) {
        host_.passCutShort();
    }
    host_.setFileEntriesEnabled(true);
    return completed;
}
