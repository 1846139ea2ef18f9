#pragma once

#include "link/analysersession.h"

#include <QString>
#include <QStringView>

// What one measuring cycle found, ready to be shown.
struct CycleOutcome {
    // Quitting: the program is ending, nothing was measured and there is nothing to show.
    enum class Kind { Measured, TimedOut, InvalidReply, OutOfRange, PortLost, Quitting };

    Kind kind = Kind::Measured;
    double frequencyKHz = 0;
    // Both readings are 0 unless the cycle measured.
    Reading reading;
    // The SWR line, or the notice of what went wrong.
    QString message;

    // Everything but a measurement is shown in dark red.
    bool isAlarm() const { return kind != Kind::Measured; }
    QString forwardText() const;
    QString reverseText() const;
};

// One cycle of the Calibration window: read the frequency text, tune the analyser, wait up to
// a second for its reply and turn it into readings. Reports nothing itself: every failure comes
// back as a notice for the window, so measuring can go on.
class CalibrationCycle {
  public:
    explicit CalibrationCycle(AnalyserSession& analyser) : analyser_(analyser) {}

    CycleOutcome run(QStringView frequencyMHzText);

    // The box's text read leniently, in kHz.
    static double frequencyKHz(QStringView frequencyMHzText);

  private:
    AnalyserSession& analyser_;
};
