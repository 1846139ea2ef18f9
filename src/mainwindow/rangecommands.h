#pragma once

#include "analysis/bandplan.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class AppSettings;
class QAction;
class QMenu;
class SweepControls;

// The Sweep menu's ways to the range: a band of the chosen region's plan, Zoom Out and Previous
// Range, which goes back through the ranges chosen before, however they were chosen.
class RangeCommands : public QObject {
    Q_OBJECT
  public:
    // Adds its entries to `menu`. `backFromView` undoes a zoom of the scope's view and says
    // whether there was one; Zoom Out does that first.
    RangeCommands(QMenu* menu, SweepControls& controls, AppSettings& settings,
                  std::function<bool()> backFromView);

    void chooseBand(const bandplan::Band& band);
    void zoomOut();
    void previousRange();
    bool hasPreviousRange() const { return !previous_.empty(); }

  private:
    void fillBands(QMenu* bands);
    void rangeChanged(const QString& start, const QString& end);

    SweepControls& controls_;
    AppSettings& settings_;
    std::function<bool()> backFromView_;
    std::vector<std::pair<QString, QString>> previous_;
    bool goingBack_ = false;
    QAction* previousEntry_ = nullptr;
};
