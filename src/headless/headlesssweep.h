#pragma once

#include "analysis/bandsweep.h"
#include "sweep/bandsweeprun.h"
#include "sweep/resonancesearch.h"
#include "sweep/sweepengine.h"
#include "sweep/sweephost.h"

#include <QElapsedTimer>

#include <functional>

class AnalyserSession;
class SweepDocument;

// One sweep without a window: a pass of the sweep engine, or Find Resonances, over a range, into
// a sweep document. The document takes the points as the window's would; nothing is drawn.
class HeadlessSweep final : public SweepHost {
  public:
    struct Request {
        int startKHz = 1000;
        int endKHz = 30000;
        float stepMHz = 0; // 0: automatic
        int averaging = 1;
        bool resonances = false;
        // Not empty: these bands measured as the band report does, in place of the range.
        std::vector<bandplan::Band> bands;
    };
    enum class Ending {
        Complete, // every point measured
        Failed,   // an exchange failed: the analyser lost, silent or talking nonsense
        Stopped,  // stopNow() ended it after a point
    };
    // Points measured so far and the points the sweep will have, as far as it knows; the seconds
    // left at its pace so far.
    using ProgressListener = std::function<void(int done, int total, double secondsLeft)>;

    HeadlessSweep(AnalyserSession& analyser, SweepDocument& document);

    // Measures the range afresh: the document holds only this sweep's points afterwards.
    Ending run(const Request& request);
    // Ends the running sweep after the point being measured; nothing more is sent.
    void stopNow();
    // The step of the pass, in kHz (of the coarse pass with resonances, 1 with the bands).
    double passStepKHz() const { return passStepMHz_ * 1000; }

    void setProgressListener(ProgressListener listener) { listener_ = std::move(listener); }

    // SweepHost
    QString startText() const override;
    QString endText() const override;
    bool repeatChecked() const override { return false; }
    bool linearSelected() const override { return false; }
    float freqStep() const override { return request_.stepMHz; }
    int readingsPerPoint() const override { return request_.averaging; }
    bool sweepStopped() const override { return true; }
    void setSweepStopped(bool) override {}
    SweepData& sweepData() override;
    void replaceSweepData() override;
    void showStopButton(bool) override {}
    void setFileEntriesEnabled(bool) override {}
    void drawGraticule(bool) override {}
    QString sweepHeading() const override { return QString(); }
    float pointRadius() const override { return 0; }
    void plotPoint(float, float, float) override {}
    void setReport(const QString&) override {}
    void setPassTime(const QString&) override {}
    bool ending() const override { return false; }
    void passCompleted() override;
    void passCutShort() override;
    void storeDetails(int column, const PointDetails& details) override;
    void showProgress(const QString& text) override;

  private:
    void tell(int done, int total);

    AnalyserSession& analyser_;
    SweepDocument& document_;
    SweepEngine engine_;
    ResonanceSearch search_;
    BandSweepRun bandRun_;
    Request request_;
    double passStepMHz_ = 0;
    bool stopped_ = false;
    int coarsePoints_ = 0;
    int done_ = 0;
    int total_ = 0;
    QElapsedTimer clock_;
    ProgressListener listener_;
};
