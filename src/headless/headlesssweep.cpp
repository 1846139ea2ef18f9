#include "headless/headlesssweep.h"

#include "analysis/bandsweep.h"
#include "sweep/passprogress.h"
#include "sweep/sweepdocument.h"
#include "sweepdata/rangeentry.h"
#include "sweepdata/sweepplan.h"

#include <algorithm>

HeadlessSweep::HeadlessSweep(AnalyserSession& analyser, SweepDocument& document)
    : document_(document), engine_(analyser, document) {
    QObject::connect(&engine_, &SweepEngine::pointMeasured, [this] {
        if (!fine_)
            ++done_;
    });
    QObject::connect(&engine_, &SweepEngine::searchProgressed,
                     [this](int point, int total, double) {
                         fine_ = true;
                         done_ = point;
                         total_ = total;
                     });
    QObject::connect(&engine_, &SweepEngine::tuneUpdated, [this](const TuneUpdate& update) {
        if (tuneListener_)
            tuneListener_(update);
    });
    // Told as often as the window's progress line is.
    QObject::connect(&engine_, &SweepEngine::progressed, [this](const QString& text) {
        if (!text.isEmpty())
            tell();
    });
}

HeadlessSweep::Ending HeadlessSweep::run(const Request& request) {
    stopped_ = false;
    fine_ = false;
    done_ = 0;
    const QString start = rangeentry::listText(request.startKHz);
    const QString end = rangeentry::listText(request.endKHz);
    // The document is set up as the window's would be for this range: a save writes its texts.
    document_.replace();
    document_.setSetup({false, start, end, request.stepMHz,
                        !rangeentry::isWholeEntry(start) || !rangeentry::isWholeEntry(end)});
    const sweepplan::Range range = sweepplan::rangeOf(start, end);
    // Tune finds its resonance with Find Resonances, at its steps.
    const bool ownSteps = request.resonances || request.track;
    passStepMHz_ = sweepplan::passStepMHz(ownSteps ? 0 : request.stepMHz, range.spanMHz);
    total_ = std::min(sweepplan::PassPoints(range, passStepMHz_).count(), SweepData::Columns);
    clock_.start();

    SweepRequest sweep;
    sweep.startText = start;
    sweep.endText = end;
    sweep.stepMHz = request.stepMHz;
    sweep.averaging = request.averaging;
    if (!request.bands.empty()) {
        sweep.kind = SweepRequest::Kind::Bands;
        sweep.bands = bandsweep::plan(request.bands);
        passStepMHz_ = bandsweep::StepKHz / 1000;
        total_ = std::min(bandsweep::pointCount(sweep.bands), SweepData::Columns);
    } else if (request.track) {
        sweep.kind = SweepRequest::Kind::Tune;
        sweep.targetMHz = request.track->targetMHz;
        sweep.region = request.track->region;
        sweep.forSeconds = request.track->forSeconds;
    } else if (request.resonances) {
        sweep.kind = SweepRequest::Kind::Resonances;
    }
    if (engine_.run(sweep))
        return Ending::Complete;
    return stopped_ ? Ending::Stopped : Ending::Failed;
}

void HeadlessSweep::stopNow() {
    // Asked again after every point while it holds: the search's fine points are a pass of their
    // own.
    stopped_ = true;
    engine_.stopNow();
}

void HeadlessSweep::tell() {
    if (listener_)
        listener_(done_, total_,
                  passprogress::secondsLeft(clock_.nsecsElapsed() / 1e9, done_, total_));
}
