#pragma once

#include <QElapsedTimer>

class SweepHost;

// What every pass over the analyser shares, whichever command drives it: Stop Now, which ends
// the pass before its next exchange, and the progress line on the window. A driver calls
// begin() before its first exchange, pointDone() after each point once events have run, and
// end() when the pass is over for any reason.
class PassControl {
  public:
    static constexpr int ProgressIntervalMs = 100;

    explicit PassControl(SweepHost& host) : host_(host) {}

    // Stop Now becomes available; the clock of the pass starts. `readings` taken at each point.
    void begin(int pointCount, int readings = 1);
    // Shows the progress (at the first point and then at most every ProgressIntervalMs); false
    // once Stop Now has been chosen, and the driver then sends nothing more.
    bool pointDone(double frequencyMHz, int pointsDone);
    // Stop Now no longer available; the progress line cleared.
    void end();

    // Stop Now: ignored when no pass runs.
    void stopNow();
    bool stopRequested() const { return stopRequested_; }
    bool running() const { return running_; }

  private:
    SweepHost& host_;
    QElapsedTimer clock_;
    qint64 shownAtMs_ = 0;
    int pointCount_ = 0;
    int readings_ = 1;
    bool running_ = false;
    bool stopRequested_ = false;
};
