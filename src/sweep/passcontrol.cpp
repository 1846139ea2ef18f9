/*
 * Times a pass, limits how often its progress is told and carries the stop request. stopNow() only
 * sets a flag, which the driver learns from pointDone() or stopRequested(), and begin() clears it
 * for the next pass.
 */
#include "sweep/passcontrol.h"

#include "sweep/passprogress.h"

void PassControl::begin(int pointCount, int readings) {
    pointCount_ = pointCount;
    readings_ = readings;
    stopRequested_ = false;
    running_ = true;
    clock_.start();
    shownAtMs_ = -ProgressIntervalMs;
    emit stopNowAvailable(true);
}

bool PassControl::pointDone(double frequencyMHz, int pointsDone) {
    if (stopRequested_)
        return false;
    const qint64 nowMs = clock_.elapsed();
    // With a point every 30 ms, progress is told at 30 ms and next at 150 ms.
    if (pointsDone == 1 || nowMs - shownAtMs_ >= ProgressIntervalMs) {
        shownAtMs_ = nowMs;
        const double left =
            passprogress::secondsLeft(clock_.nsecsElapsed() / 1e9, pointsDone, pointCount_);
        emit progressed(passprogress::text(frequencyMHz, pointsDone, pointCount_, left, readings_));
    }
    return true;
}

void PassControl::end() {
    if (!running_)
        return;
    running_ = false;
    emit stopNowAvailable(false);
    emit progressed(QString());
}

void PassControl::stopNow() {
    if (running_)
        stopRequested_ = true;
}
