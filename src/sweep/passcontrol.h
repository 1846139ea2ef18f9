#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

// What every pass over the analyser shares, whichever command drives it: Stop Now, which ends
// the pass before its next exchange, and the progress line. A driver calls begin() before its
// first exchange, pointDone() after each point once events have run, and end() when the pass is
// over for any reason.
class PassControl : public QObject {
    Q_OBJECT
  public:
    static constexpr int ProgressIntervalMs = 100;

    // Stop Now becomes available; the clock of the pass starts. `readings` taken at each point.
    void begin(int pointCount, int readings = 1);
    // Tells the progress (at the first point and then at most every ProgressIntervalMs); false
    // once Stop Now has been chosen, and the driver then sends nothing more.
    bool pointDone(double frequencyMHz, int pointsDone);
    // Stop Now no longer available; the progress line cleared.
    void end();

    // Stop Now: ignored when no pass runs.
    void stopNow();
    bool stopRequested() const { return stopRequested_; }
    bool running() const { return running_; }

  signals:
    void stopNowAvailable(bool available);
    // The progress of the running pass; an empty text when there is none.
    void progressed(const QString& text);

  private:
    QElapsedTimer clock_;
    qint64 shownAtMs_ = 0;
    int pointCount_ = 0;
    int readings_ = 1;
    bool running_ = false;
    bool stopRequested_ = false;
};
