#pragma once

#include "analysis/bandplan.h"
#include "sweep/sweepengine.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>
#include <vector>

class AnalyserSession;
class SweepDocument;

// One sweep without a window: a pass of the sweep engine, Find Resonances, the bands or Tune, over
// a range, into a sweep document. Nothing is drawn; the progress is told in numbers.
class HeadlessSweep {
  public:
    struct Request {
        int startKHz = 1000;
        int endKHz = 30000;
        float stepMHz = 0; // 0: automatic
        int averaging = 1;
        bool resonances = false;
        // Not empty: these bands measured as the band report does, in place of the range.
        std::vector<bandplan::Band> bands;
        // Given: Tune follows the resonance in the range, after Find Resonances has found it,
        // until stopped or for `forSeconds` (0: without end).
        struct Track {
            std::optional<double> targetMHz;
            bandplan::Region region = bandplan::Region::One;
            double forSeconds = 0;
        };
        std::optional<Track> track;
    };
    enum class Ending {
        Complete, // every point measured; Tune: ended after its time
        Failed,   // an exchange failed: the analyser lost, silent or talking nonsense
        Stopped,  // stopNow() ended it after a point
    };
    // Points measured so far and the points the sweep will have, as far as it knows; the seconds
    // left at its pace so far.
    using ProgressListener = std::function<void(int done, int total, double secondsLeft)>;
    using TuneListener = std::function<void(const TuneUpdate& update)>;

    HeadlessSweep(AnalyserSession& analyser, SweepDocument& document);

    // Measures the range afresh: the document holds only this sweep's points afterwards.
    Ending run(const Request& request);
    // Ends the running sweep after the point being measured; nothing more is sent.
    void stopNow();
    // The step of the pass, in kHz (of the coarse pass with resonances, 1 with the bands).
    double passStepKHz() const { return passStepMHz_ * 1000; }

    void setProgressListener(ProgressListener listener) { listener_ = std::move(listener); }
    // Each update of Tune, as it is done.
    void setTuneListener(TuneListener listener) { tuneListener_ = std::move(listener); }

  private:
    void tell();

    SweepDocument& document_;
    SweepEngine engine_;
    double passStepMHz_ = 0;
    bool stopped_ = false;
    bool fine_ = false; // among the fine points of Find Resonances
    int done_ = 0;
    int total_ = 0;
    QElapsedTimer clock_;
    ProgressListener listener_;
    TuneListener tuneListener_;
};
