#include "sweep/tunerun.h"

#include "link/analysersession.h"
#include "link/protocol/protocol.h"
#include "sweep/pointmeasure.h"
#include "sweep/resonancesearch.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"
#include "tune/dipchoice.h"
#include "tune/resonancetracker.h"
#include "tune/tuneadvice.h"

#include <algorithm>

namespace {
// The sweep around the dip is drawn again at most this often.
constexpr double DrawIntervalSeconds = 0.1;
// The points of the last quarter second stand on the scope: enough to draw the dip whole, too few
// to smear it while it moves.
constexpr double ShownSeconds = 0.25;

} // namespace

bool TuneRun::run() {
    AnalyserSession& analyser = engine_.analyser();
    PassControl& control = engine_.passControl();
    SweepDocument& document = engine_.document();
    const SweepRequest& request = engine_.request();
    const sweepplan::Range range = sweepplan::rangeOf(request.startText, request.endText);
    const double lowMHz = range.startMHz;
    const double highMHz = range.startMHz + range.spanMHz;
    typedTargetMHz_ = request.targetMHz;
    shown_.clear();

    // With no sweep on screen, Find Resonances finds the dip to follow.
    if (document.points().empty() && !search_.run())
        return false;
    const sweepanalysis::Dip* dip =
        dipchoice::dipToFollow(document.analysis(), request.followMHz, typedTargetMHz_);
    const bandplan::Region region = request.region;
    const auto targetFor = [&](double resonanceMHz) {
        return typedTargetMHz_ ? *typedTargetMHz_
                               : tuneadvice::defaultTargetMHz(resonanceMHz, bandplan::bands(region),
                                                              lowMHz, highMHz);
    };
    const double startMHz = dip ? dip->frequencyMHz : (lowMHz + highMHz) / 2;
    ResonanceTracker tracker = dip && dip->fit ? ResonanceTracker(lowMHz, highMHz, *dip->fit)
                                               : ResonanceTracker(lowMHz, highMHz, startMHz);
    double resonanceMHz = startMHz;

    const std::int64_t startMs = analyser.clockMs();
    const auto seconds = [&] { return (analyser.clockMs() - startMs) / 1000.0; };
    const int readings = engine_.readingsPerPoint();
    control.begin(0, readings);
    double drawnAt = -DrawIntervalSeconds;
    bool failed = false;
    while (!failed) {
        const double targetMHz = targetFor(resonanceMHz);
        const std::vector<double> plan = tracker.plan(targetMHz);
        std::vector<ResonanceTracker::Sample> samples;
        std::vector<PointDetails> points;
        for (const double f : plan) {
            const double tuned = protocol::tunedMHz(f);
            auto point = measurePoint(analyser, tuned, f * 1000, readings);
            if (!point || analyser.quitting() || control.stopRequested()) {
                failed = true;
                break;
            }
            samples.push_back({tuned, point->swr, seconds()});
            points.push_back(*point);
        }
        if (failed)
            break;
        const bool following = tracker.state() == TuneUpdate::State::Following;
        const TuneUpdate update = tracker.take(samples, seconds(), targetMHz);
        if (update.state == TuneUpdate::State::Following)
            resonanceMHz = update.resonanceMHz;
        // Only what was measured around the dip stands in for the sweep there.
        if (following) {
            shown_.push_back({update.seconds, points});
            while (shown_.front().seconds < update.seconds - ShownSeconds)
                shown_.pop_front();
        }
        if (following && update.seconds - drawnAt >= DrawIntervalSeconds) {
            drawnAt = update.seconds;
            const double flanks = tracker.flanksMHz();
            draw(resonanceMHz - flanks, resonanceMHz + flanks);
        }
        emit engine_.tuneUpdated(update);
        analyser.processEventsOnce();
        if (analyser.quitting() || control.stopRequested() || !engine_.repeating())
            break;
        if (request.forSeconds > 0 && update.seconds >= request.forSeconds)
            break;
    }
    const bool stoppedNow = control.stopRequested();
    control.end();
    if (analyser.quitting())
        return false;
    // The sweep keeps the dip as the last updates found it.
    if (!shown_.empty()) {
        const double flanks = tracker.flanksMHz();
        draw(resonanceMHz - flanks, resonanceMHz + flanks);
    }
    PassEnd end;
    end.kind = SweepRequest::Kind::Tune;
    end.how = failed || stoppedNow ? PassEnd::How::CutShort : PassEnd::How::Completed;
    end.seconds = seconds();
    engine_.endPass(end);
    return !failed && !stoppedNow;
}

void TuneRun::draw(double lowMHz, double highMHz) {
    std::vector<PointDetails> points;
    for (const auto& update : shown_)
        for (const PointDetails& p : update.points)
            if (p.frequencyMHz >= lowMHz && p.frequencyMHz <= highMHz)
                points.push_back(p);
    engine_.document().replaceStretch(lowMHz, highMHz, std::move(points));
}
