#include "headless/headlesssweep.h"

#include "sweep/passprogress.h"
#include "sweepdata/rangeentry.h"
#include "sweep/sweepdocument.h"
#include "sweepdata/sweepplan.h"

#include <algorithm>

HeadlessSweep::HeadlessSweep(AnalyserSession& analyser, SweepDocument& document)
    : analyser_(analyser), document_(document), engine_(analyser, *this), search_(analyser, *this, engine_),
      bandRun_(analyser, *this, engine_) {
    search_.setProgressListener([this](const ResonanceSearch::Progress& progress) {
        done_ = progress.point;
        total_ = progress.total;
        tell(done_, total_);
    });
}

QString HeadlessSweep::startText() const {
    return rangeentry::listText(request_.startKHz);
}
QString HeadlessSweep::endText() const {
    return rangeentry::listText(request_.endKHz);
}

HeadlessSweep::Ending HeadlessSweep::run(const Request& request) {
    request_ = request;
    stopped_ = false;
    done_ = 0;
    // The document is set up as the window's would be for this range: a save writes its texts.
    document_.replace();
    document_.setSetup(
        {false, startText(), endText(), request.stepMHz,
         !rangeentry::isWholeEntry(startText()) || !rangeentry::isWholeEntry(endText())});
    const sweepplan::Range range = sweepplan::rangeOf(startText(), endText());
    passStepMHz_ = sweepplan::passStepMHz(request.resonances ? 0 : request.stepMHz, range.spanMHz);
    coarsePoints_ =
        std::min(sweepplan::PassPoints(range, passStepMHz_).count(), SweepData::Columns);
    total_ = coarsePoints_;
    clock_.start();

    bool completed = false;
    if (!request.bands.empty()) {
        const std::vector<bandsweep::Stretch> plan = bandsweep::plan(request.bands);
        passStepMHz_ = bandsweep::StepKHz / 1000;
        total_ = std::min(bandsweep::pointCount(plan), SweepData::Columns);
        completed = bandRun_.run(plan);
    } else if (request.resonances) {
        completed = search_.run();
    } else {
        engine_.requestFreshTable();
        completed = engine_.runPass(range, passStepMHz_);
    }
    if (completed)
        return Ending::Complete;
    return stopped_ ? Ending::Stopped : Ending::Failed;
}

void HeadlessSweep::stopNow() {
    // Asked again after every point while it holds: the search's fine points are a pass of their
    // own.
    stopped_ = true;
    engine_.stopNow();
}

SweepData& HeadlessSweep::sweepData() {
    return document_.table();
}
void HeadlessSweep::replaceSweepData() {
    document_.replace();
}
void HeadlessSweep::passCompleted() {
    document_.pointsSettled();
}
void HeadlessSweep::passCutShort() {
    document_.pointsSettled();
}

void HeadlessSweep::storeDetails(int column, const PointDetails& details) {
    document_.storePoint(column, details);
    // The search stores the coarse pass's points again once its fine points are merged in.
    if (!search_.running() || search_.progress().total == 0)
        done_ = column + 1;
}

void HeadlessSweep::showProgress(const QString& text) {
    if (!text.isEmpty())
        tell(done_, total_);
}

void HeadlessSweep::tell(int done, int total) {
    if (listener_)
        listener_(done, total, passprogress::secondsLeft(clock_.nsecsElapsed() / 1e9, done, total));
}
