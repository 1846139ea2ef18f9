#include "sweep/sweepengine.h"

#include "sweep/pointmeasure.h"
#include "link/analysersession.h"
#include "sweepdata/sweepplan.h"
#include "numbertext/textformat.h"

#include <QElapsedTimer>

namespace {
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
};
} // namespace

void SweepEngine::start() {
    // Neither inside a sweep nor inside a pass that another command drives.
    if (running_ || passControl_.running() || !analyser_.portReady())
        return;
    Flag running(running_);

    requestFreshTable();
    host_.setSweepStopped(true);
    if (host_.repeatChecked()) {
        host_.showStopButton(true);
        host_.setSweepStopped(false);
    }
    const sweepplan::Range range = sweepplan::rangeOf(host_.startText(), host_.endText());

    for (;;) {
        const bool passed = runPass(range, sweepplan::passStepMHz(host_.freqStep(), range.spanMHz));
        if (passControl_.stopRequested()) {
            host_.setSweepStopped(true);
            host_.showStopButton(false);
        }
        if (!passed) {
            if (!host_.ending())
                host_.setFileEntriesEnabled(true);
            return;
        }
        if (host_.sweepStopped()) {
            host_.setFileEntriesEnabled(true);
            return;
        }
        // Stop Now is offered in the pause too, and ends the sweep there.
        stopInPause_ = false;
        pausing_ = true;
        host_.setPassRunning(true);
        analyser_.pause(PauseBetweenPassesMs, [this] { return stopInPause_; });
        pausing_ = false;
        if (host_.ending())
            return;
        host_.setPassRunning(false);
        if (stopInPause_) {
            host_.setSweepStopped(true);
            host_.showStopButton(false);
            host_.setFileEntriesEnabled(true);
            return;
        }
    }
}

void SweepEngine::stopNow() {
    if (pausing_)
        stopInPause_ = true;
    else
        passControl_.stopNow();
}

void SweepEngine::showPassFromHere() {
    if (freshTablePending_) {
        freshTablePending_ = false;
        host_.replaceSweepData();
    }
    host_.drawGraticule(false);
}

void SweepEngine::endTableAt(int column) {
    // A pass stopped early over the points of an earlier pass: the table holds this pass alone,
    // as the scope and the details do.
    if (column < SweepData::Columns)
        host_.sweepData()[column] = SweepPoint{};
}

bool SweepEngine::runPass(const sweepplan::Range& range, double stepMHz, std::vector<PointDetails>* measured) {
    Flag pass(passRunning_);
    host_.setFileEntriesEnabled(false);
    QElapsedTimer passClock;
    passClock.start();
    const sweepplan::PassPoints plan{range, stepMHz};
    const int points = std::min(plan.count(), SweepData::Columns);
    if (measured)
        measured->clear();
    // Read once: a change of Sweep > Averaging takes effect at the next pass.
    const int readings = host_.readingsPerPoint();
    passControl_.begin(points, readings);
    // However the pass ends: a fresh table is asked for again by the next command that wants
    // one, and a pass cut short after some points leaves the window showing what it measured.
    struct EndOfPass {
        SweepEngine& engine;
        bool measuredAny = false;
        bool completed = false;
        ~EndOfPass() {
            engine.passControl_.end();
            engine.freshTablePending_ = false;
            if (measuredAny && !completed && !engine.host_.ending())
                engine.host_.passCutShort();
        }
    } endOfPass{*this};

    const bool settled = analyser_.retune(range.startMHz * 1000).ok();
    analyser_.pause(1);
    if (!settled || host_.ending() || passControl_.stopRequested())
        return false;

    double lowestSwr = 1000;
    double lowestFrequency = 1000;

    for (int k = 0; k < points; ++k) {
        const double f = plan.MHz(k);
        const auto point = measurePoint(analyser_, f, plan.kHz(k), host_.linearSelected(), readings);
        if (!point || host_.ending())
            return false;
        if (k == 0) {
            showPassFromHere();
            endOfPass.measuredAny = true;
        }
        if (point->details.swr < lowestSwr) {
            lowestSwr = point->details.swr;
            lowestFrequency = f;
        }
        host_.plotPoint(point->stored.frequencyMHz, point->stored.value, host_.pointRadius());
        host_.sweepData()[k] = point->stored;
        host_.storeDetails(k, point->details);
        if (measured)
            measured->push_back(point->details);
        analyser_.processEventsOnce();
        if (host_.ending())
            return false;
        if (!passControl_.pointDone(f, k + 1)) {
            endTableAt(k + 1);
            return false;
        }
    }

    endOfPass.completed = true;
    host_.setReport(sweepplan::reportText(host_.sweepHeading(), lowestSwr, lowestFrequency));
    host_.setPassTime(textformat::generalForm(static_cast<float>(passClock.nsecsElapsed() / 1e9)));
    host_.passCompleted();
    return true;
}
