#include "sweep/sweepengine.h"

#include "link/analysersession.h"
#include "sweep/bandsweeprun.h"
#include "sweep/pointmeasure.h"
#include "sweep/resonancesearch.h"
#include "sweep/sweepdocument.h"
#include "sweep/tunerun.h"

#include <QElapsedTimer>

namespace {
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
};
} // namespace

SweepEngine::SweepEngine(AnalyserSession& analyser, SweepDocument& document)
    : analyser_(analyser), document_(document), search_(std::make_unique<ResonanceSearch>(*this)),
      bands_(std::make_unique<BandSweepRun>(*this)),
      tune_(std::make_unique<TuneRun>(*this, *search_)) {
    connect(&passControl_, &PassControl::stopNowAvailable, this, &SweepEngine::stopNowAvailable);
    connect(&passControl_, &PassControl::progressed, this, &SweepEngine::progressed);
}

SweepEngine::~SweepEngine() = default;

const std::vector<resonanceplan::DipPlan>& SweepEngine::resonancePlans() const {
    return search_->plans();
}

bool SweepEngine::run(const SweepRequest& request) {
    if (running_ || passControl_.running() || !analyser_.portReady())
        return false;
    request_ = request;
    bool completed = false;
    {
        Flag running(running_);
        emit runningChanged(true);
        switch (request.kind) {
        case SweepRequest::Kind::Sweep:
            completed = sweep();
            break;
        case SweepRequest::Kind::Resonances:
            completed = search_->run();
            break;
        case SweepRequest::Kind::Bands:
            completed = bands_->run(request.bands);
            break;
        case SweepRequest::Kind::Tune:
            completed = tune();
            break;
        }
    }
    freshPending_ = false;
    if (!analyser_.quitting())
        emit runningChanged(false);
    return completed;
}

bool SweepEngine::tune() {
    // Tune goes on as a repeating sweep does, until Stop or Stop Now.
    repeating_ = true;
    emit repeatingChanged(true);
    const bool completed = tune_->run();
    stop();
    return completed;
}

void SweepEngine::setTuneTarget(std::optional<double> targetMHz) {
    request_.targetMHz = targetMHz;
    tune_->setTarget(targetMHz);
}

void SweepEngine::setStepAndAveraging(float stepMHz, int averaging) {
    request_.stepMHz = stepMHz;
    request_.averaging = averaging;
}

bool SweepEngine::sweep() {
    requestFresh();
    repeating_ = request_.repeat;
    if (repeating_)
        emit repeatingChanged(true);
    const sweepplan::Range range = sweepplan::rangeOf(request_.startText, request_.endText);
    for (;;) {
        // The step is taken afresh for every pass: a change shows at the next one.
        passStepMHz_ = sweepplan::passStepMHz(request_.stepMHz, range.spanMHz);
        const bool passed = runPass(range, passStepMHz_);
        if (passControl_.stopRequested())
            stop();
        if (!passed)
            return false;
        if (!repeating_)
            return true;
        // Stop Now is offered in the pause too, and ends the sweep there.
        stopInPause_ = false;
        pausing_ = true;
        emit stopNowAvailable(true);
        analyser_.pause(PauseBetweenPassesMs, [this] { return stopInPause_; });
        pausing_ = false;
        if (analyser_.quitting())
            return false;
        emit stopNowAvailable(false);
        if (stopInPause_) {
            stop();
            return true;
        }
    }
}

void SweepEngine::stop() {
    if (!repeating_)
        return;
    repeating_ = false;
    emit repeatingChanged(false);
}

void SweepEngine::stopNow() {
    if (pausing_)
        stopInPause_ = true;
    else
        passControl_.stopNow();
}

void SweepEngine::takeOver() {
    if (freshPending_) {
        freshPending_ = false;
        document_.replace();
    }
    emit passStarted();
}

void SweepEngine::tellPoint(int column, const PointDetails& point) {
    if (column >= 0)
        document_.storePoint(column, point);
    emit pointMeasured(point);
}

void SweepEngine::endPass(const PassEnd& end) {
    if (end.how != PassEnd::How::Nothing)
        document_.pointsSettled();
    emit passEnded(end);
}

bool SweepEngine::runPass(const sweepplan::Range& range, double stepMHz,
                          std::vector<PointDetails>* measured) {
    Flag pass(passRunning_);
    QElapsedTimer passClock;
    passClock.start();
    const sweepplan::PassPoints plan{range, stepMHz};
    const int points = std::min(plan.count(), SweepData::Columns);
    if (measured)
        measured->clear();
    // Read once: a change of Sweep > Averaging takes effect at the next pass.
    const int readings = request_.averaging;
    passControl_.begin(points, readings);
    PassEnd end;
    bool measuredAny = false;
    // A pass cut short after some points leaves the sweep showing what it measured.
    const auto cutShort = [&] {
        passControl_.end();
        freshPending_ = false;
        end.how = PassEnd::How::CutShort;
        if (measuredAny && !analyser_.quitting())
            endPass(end);
        return false;
    };

    const bool settled = analyser_.retune(range.startMHz * 1000).ok();
    analyser_.pause(1);
    if (!settled || analyser_.quitting() || passControl_.stopRequested())
        return cutShort();

    for (int k = 0; k < points; ++k) {
        const double f = plan.MHz(k);
        const auto point = measurePoint(analyser_, f, plan.kHz(k), readings);
        if (!point || analyser_.quitting())
            return cutShort();
        if (k == 0) {
            takeOver();
            measuredAny = true;
        }
        if (point->swr < end.lowestSwr) {
            end.lowestSwr = point->swr;
            end.lowestFrequencyMHz = f;
        }
        tellPoint(k, *point);
        if (measured)
            measured->push_back(*point);
        analyser_.processEventsOnce();
        if (analyser_.quitting() || !passControl_.pointDone(f, k + 1))
            return cutShort();
    }

    end.how = PassEnd::How::Completed;
    end.seconds = passClock.nsecsElapsed() / 1e9;
    endPass(end);
    passControl_.end();
    freshPending_ = false;
    return true;
}
