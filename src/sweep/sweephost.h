#pragma once

#include "sweepdata/sweepdata.h"
#include "sweepdata/sweepdetails.h"

#include <QString>

// What the sweep engine reads and changes on the main window. The window implements it; tests
// script it.
class SweepHost {
  public:
    virtual ~SweepHost() = default;

    virtual QString startText() const = 0; // the range lists' current texts
    virtual QString endText() const = 0;
    virtual bool repeatChecked() const = 0;
    virtual bool linearSelected() const = 0;
    virtual float freqStep() const = 0;
    // Readings taken at each point and combined (Sweep > Averaging); 1 takes one, as ever.
    virtual int readingsPerPoint() const { return 1; }

    // True when no further pass of the sweep may start: Stop, a range change, or a sweep of one pass.
    virtual bool sweepStopped() const = 0;
    virtual void setSweepStopped(bool stopped) = 0;
    // The table, looked up afresh wherever events may have run in between.
    virtual SweepData& sweepData() = 0;
    virtual void replaceSweepData() = 0;

    virtual void showStopButton(bool stopShown) = 0;
    virtual void setFileEntriesEnabled(bool enabled) = 0;
    virtual void drawGraticule(bool showHeading) = 0;
    virtual QString sweepHeading() const = 0;
    // The radius of a plotted point, in the scope's horizontal units.
    virtual float pointRadius() const = 0;
    virtual void plotPoint(float frequencyMHz, float value, float radius) = 0;
    virtual void setReport(const QString& text) = 0;   // the line under the scope
    virtual void setPassTime(const QString& text) = 0; // the hidden pass time
    // True once the program has begun to end; the sweep then returns at once.
    virtual bool ending() const = 0;
    // Called when a pass has ended normally, with the table holding it.
    virtual void passCompleted() {}
    // Called when a pass that had measured points ended early (a failed exchange, Stop Now):
    // what shows the sweep follows the points it kept.
    virtual void passCutShort() {}
    // What is known of a point beyond its plotted value, as it is measured.
    virtual void storeDetails(int /*column*/, const PointDetails& /*details*/) {}
    // A pass has begun or ended: Stop Now is offered only while one runs.
    virtual void setPassRunning(bool /*running*/) {}
    // The progress of the running pass; an empty text when there is none.
    virtual void showProgress(const QString& /*text*/) {}
};
