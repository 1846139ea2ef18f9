#include "sweep/resonancesearch.h"

#include "sweep/pointmeasure.h"
#include "sweepdata/pointmerge.h"
#include "link/analysersession.h"
#include "sweep/sweepengine.h"
#include "numbertext/textformat.h"

#include <QElapsedTimer>

#include <algorithm>

QString ResonanceSearch::reportText(const QString& heading, double lowestSwr, double frequencyMHz) {
    return heading + QStringLiteral("   -   Lowest SWR ") +
           textformat::formatPattern(lowestSwr, u"0.00") + QStringLiteral(" at ") +
           textformat::formatPattern(frequencyMHz, u"0.000") + QStringLiteral(" MHz");
}

void ResonanceSearch::stopNow() { engine_.stopNow(); }

bool ResonanceSearch::run() {
    PassControl& control = engine_.passControl();
    if (running_ || engine_.running() || engine_.passRunning() || control.running() || !analyser_.portReady())
        return false;
    running_ = true;
    stretches_.clear();
    analysis_ = {};
    progress_ = {};
    QElapsedTimer clock;
    clock.start();

    engine_.requestFreshTable();
    host_.setSweepStopped(true);
    const sweepplan::Range range = sweepplan::rangeOf(host_.startText(), host_.endText());
    const double coarseStepMHz = sweepplan::passStepMHz(0, range.spanMHz);
    std::vector<PointDetails> points;
    if (!engine_.runPass(range, coarseStepMHz, &points))
        return finish(false);

    stretches_ =
        resonanceplan::fineStretches(range, coarseStepMHz, points, sweepanalysis::analyse(points));
    const sweepplan::PassPoints grid = resonanceplan::fineGrid(range);
    int total = static_cast<int>(points.size());
    for (const resonanceplan::Stretch& s : stretches_)
        total += s.count();
    int done = static_cast<int>(points.size());

    // The fine points are a pass of their own for Stop Now and the progress line.
    const int readings = host_.readingsPerPoint();
    control.begin(total - done, readings);
    struct EndOfFinePoints {
        PassControl& control;
        ~EndOfFinePoints() { control.end(); }
    } endOfFinePoints{control};
    std::vector<MeasuredPoint> fine;
    bool completed = true;
    for (const resonanceplan::Stretch& s : stretches_) {
        const bool settled = analyser_.retune(grid.kHz(s.first)).ok();
        analyser_.pause(1);
        completed = settled && !host_.ending() && !control.stopRequested();
        for (int j = s.first; completed && j <= s.last; ++j) {
            const double f = grid.MHz(j);
            auto point = measurePoint(analyser_, f, grid.kHz(j), host_.linearSelected(), readings);
            if (!point || host_.ending()) {
                completed = false;
                break;
            }
            host_.plotPoint(point->stored.frequencyMHz, point->stored.value, host_.pointRadius());
            point->details.fine = true;
            fine.push_back(*point);
            tellProgress(++done, total, f);
            analyser_.processEventsOnce();
            completed = !host_.ending() && control.pointDone(f, done - static_cast<int>(points.size()));
        }
        if (!completed)
            break;
    }
    if (host_.ending())
        return finish(false);

    // A display change during the search converted the table and re-plotted its points, which
    // the fine points join only now: they follow the mode shown, and those measured in the other
    // mode are drawn again.
    const bool linear = host_.linearSelected();
    const float radius = host_.pointRadius();
    for (MeasuredPoint& point : fine) {
        const auto value = static_cast<float>(sweepplan::plottedValue(point.details.swr, linear));
        if (value != point.stored.value) {
            point.stored.value = value;
            host_.plotPoint(point.stored.frequencyMHz, value, radius);
        }
    }
    // What was measured stays, as the points of a pass cut short do.
    mergePoints(host_.sweepData(), points, fine);
    for (int column = 0; column < static_cast<int>(points.size()); ++column)
        host_.storeDetails(column, points[static_cast<std::size_t>(column)]);
    if (!completed) {
        // The coarse pass had ended whole; what shows the sweep takes in the fine points kept.
        host_.passCutShort();
        return finish(false);
    }

    analysis_ = sweepanalysis::analyse(points);
    host_.passCompleted();
    // After what the window does at the end of a pass: the search's report is its own.
    if (analysis_.lowestSwr) {
        host_.setReport(
            reportText(host_.sweepHeading(), *analysis_.lowestSwr, analysis_.lowestFrequencyMHz));
    } else {
        host_.setReport(sweepplan::reportText(host_.sweepHeading(), 1000, 1000));
    }
    host_.setPassTime(textformat::generalForm(static_cast<float>(clock.nsecsElapsed() / 1e9)));
    return finish(true);
}

bool ResonanceSearch::finish(bool completed) {
    running_ = false;
    if (!host_.ending())
        host_.setFileEntriesEnabled(true);
    return completed;
}

void ResonanceSearch::tellProgress(int point, int total, double frequencyMHz) {
    progress_ = {point, total, frequencyMHz};
    if (listener_)
        listener_(progress_);
}
