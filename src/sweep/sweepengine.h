#pragma once

#include "analysis/resonanceplan.h"
#include "sweep/passcontrol.h"
#include "sweep/sweeprequest.h"
#include "sweepdata/sweepdetails.h"
#include "sweepdata/sweepplan.h"
#include "tune/tuneupdate.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class AnalyserSession;
class BandSweepRun;
class ResonanceSearch;
class SweepDocument;
class TuneRun;

// Every measurement over the analyser: the sweep behind Start (pass after pass over a range),
// Find Resonances, the band report's pass and Tune. What it measures goes into the sweep document
// alone; the rest is told through signals, and whoever shows the sweep listens. It runs on the
// caller's thread and lets events run once after every point and during its pauses.
class SweepEngine : public QObject {
    Q_OBJECT
  public:
    static constexpr int PauseBetweenPassesMs = 1000;

    SweepEngine(AnalyserSession& analyser, SweepDocument& document);
    ~SweepEngine() override;

    // Runs what `request` asks to its end; true when its last pass ended whole. Ignored (false)
    // while anything runs, or while the analyser's port is not ready.
    bool run(const SweepRequest& request);
    // True while a command runs; passRunning() only while one of its passes talks to the analyser.
    bool running() const { return running_; }
    bool passRunning() const { return passRunning_; }
    // The Stop button: a repeating sweep ends after the pass that runs.
    void stop();
    // Ends the running pass before its next exchange, without a message: its points stay, a
    // repeating sweep ends, nothing more is sent. In the pause between passes it ends the sweep.
    void stopNow();
    // Whether a repeating sweep or Tune goes on after its pass or update.
    bool repeating() const { return repeating_; }
    // The target Tune aims at from its next update; nothing for the default.
    void setTuneTarget(std::optional<double> targetMHz);
    // The step and readings a point of the running sweep's next pass.
    void setStepAndAveraging(float stepMHz, int averaging);
    // The step of the last pass, in MHz.
    double passStepMHz() const { return passStepMHz_; }
    // The plans of the dips the last Find Resonances located after its coarse pass.
    const std::vector<resonanceplan::DipPlan>& resonancePlans() const;

    // For the passes of the search and the band report, which drive the engine's passes.
    PassControl& passControl() { return passControl_; }
    AnalyserSession& analyser() { return analyser_; }
    SweepDocument& document() { return document_; }
    const SweepRequest& request() const { return request_; }
    int readingsPerPoint() const { return request_.averaging; }
    // The next pass's first point replaces the document's sweep with a fresh one.
    void requestFresh() { freshPending_ = true; }
    // One pass over `range` at `stepMHz`, as Start runs each; false when an exchange failed, Stop
    // Now was chosen or the program is ending. `measured`, when given, receives its points.
    bool runPass(const sweepplan::Range& range, double stepMHz,
                 std::vector<PointDetails>* measured = nullptr);
    // A point of a pass, told as it comes: stored in the document at `column`, or only told
    // (column -1) where the pass merges its points in later.
    void tellPoint(int column, const PointDetails& point);
    // The first point of a pass has come: the sweep on screen goes, and a fresh sweep replaces
    // the document's where one was asked for.
    void takeOver();
    void endPass(const PassEnd& end);

  signals:
    // A command began or ended: the file entries are given back at its end.
    void runningChanged(bool running);
    // A repeating sweep began, or ends after its pass: the Start button turns into Stop and back.
    void repeatingChanged(bool repeating);
    // Stop Now is offered only while a pass, or the pause between passes, runs.
    void stopNowAvailable(bool available);
    void progressed(const QString& text);
    // The first point of a pass has come; the points follow as they are measured.
    void passStarted();
    void pointMeasured(const PointDetails& point);
    // A pass has ended; where it measured points, the document holds them and their dips.
    void passEnded(const PassEnd& end);
    // Find Resonances among its fine points: `point` of `total`, the coarse pass's counted.
    void searchProgressed(int point, int total, double frequencyMHz);
    // An update of Tune: where the resonance it follows is, or that it is searching.
    void tuneUpdated(const TuneUpdate& update);

  private:
    bool sweep();
    bool tune();

    AnalyserSession& analyser_;
    SweepDocument& document_;
    PassControl passControl_;
    std::unique_ptr<ResonanceSearch> search_;
    std::unique_ptr<BandSweepRun> bands_;
    std::unique_ptr<TuneRun> tune_;
    SweepRequest request_;
    double passStepMHz_ = 0;
    bool running_ = false;
    bool passRunning_ = false;
    bool repeating_ = false;
    bool freshPending_ = false;
    bool pausing_ = false;
    bool stopInPause_ = false;
};
