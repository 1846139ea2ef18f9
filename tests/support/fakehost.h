#pragma once

#include "scope/scopegeometry.h"
#include "sweep/sweephost.h"
#include "numbertext/textformat.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The window as the sweep engine sees it, with every change it makes written down.
class FakeHost final : public SweepHost {
  public:
    struct Plotted {
        float frequencyMHz;
        float value;
        float radius;
    };

    QString startText() const override { return start; }
    QString endText() const override { return end; }
    bool repeatChecked() const override { return repeat; }
    bool linearSelected() const override { return linear; }
    float freqStep() const override { return step; }
    int readingsPerPoint() const override { return readings; }
    bool sweepStopped() const override { return stopped; }
    void setSweepStopped(bool s) override { stopped = s; }
    SweepData& sweepData() override { return *table; }
    void replaceSweepData() override {
        table = std::make_unique<SweepData>();
        ++tablesMade;
    }
    void showStopButton(bool stopShown) override { stopButtonShown = stopShown; }
    void setFileEntriesEnabled(bool enabled) override {
        fileEntriesEnabled = enabled;
        fileEntryChanges << enabled;
    }
    void drawGraticule(bool showHeading) override {
        geometry = std::make_unique<ScopeGeometry>(textformat::readNumber(start), textformat::readNumber(end), linear);
        heading = geometry->heading();
        scopeDraws << showHeading;
        plotted.clear();
    }
    QString sweepHeading() const override { return heading; }
    float pointRadius() const override { return geometry->pointRadius(); }
    void plotPoint(float frequencyMHz, float value, float radius) override {
        plotted.push_back({frequencyMHz, value, radius});
    }
    void setReport(const QString& text) override { reports << text; }
    void setPassTime(const QString& text) override { passTimes << text; }
    bool ending() const override { return isEnding; }
    void passCompleted() override { ++passes; }
    void storeDetails(int column, const PointDetails& point) override { details.set(column, point); }
    void setPassRunning(bool running) override { passRunningChanges << running; }
    void showProgress(const QString& text) override { progress << text; }

    // The window's state, as the tests set it.
    int readings = 1;
    QString start = QStringLiteral(" 1");
    QString end = QStringLiteral("30");
    bool repeat = false;
    bool linear = false;
    float step = 0;
    bool stopped = true;
    bool isEnding = false;

    // What the engine did.
    std::unique_ptr<SweepData> table = std::make_unique<SweepData>();
    int tablesMade = 0;
    bool stopButtonShown = false;
    bool fileEntriesEnabled = true;
    QList<bool> fileEntryChanges;
    QList<bool> scopeDraws; // the ShowHeading of each graticule draw
    std::unique_ptr<ScopeGeometry> geometry;
    QString heading;
    std::vector<Plotted> plotted; // since the last graticule draw
    QStringList reports;
    QStringList passTimes;
    int passes = 0;
    SweepDetails details;
    QList<bool> passRunningChanges; // Stop Now offered or withdrawn
    QStringList progress;

    // Stop as the window's Stop button does it.
    void pressStop() {
        stopped = true;
        stopButtonShown = false;
    }
};
