#pragma once

#include "bandplan.h"
#include "referenceset.h"
#include "sweepanalysis.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class AppSettings;
class ScopePanel;

// The main window's "&View" menu and what it chooses: the references, the bands of a region's
// plan and the marks of the dips, all handed to the scope to draw.
class ViewMenu : public QObject {
    Q_OBJECT
  public:
    // Fills `menu`; `redraw` draws the scope again with what has been chosen.
    ViewMenu(QMenu* menu, ScopePanel& scope, AppSettings& settings, std::function<void()> redraw);

    void addReference(const QString& name, const std::vector<PointDetails>& points);
    void clearReferences();
    const ReferenceSet& references() const { return references_; }
    void showBands(bool shown);
    void chooseBandPlan(bandplan::Region region);
    void showDips(bool shown);

    // Before a graticule over a range is drawn: the bands that fall in it.
    void prepareRange(double startMHz, double endMHz);
    // After a pass or a load: the dips of its points, marked over them.
    void markDipsOf(const std::vector<PointDetails>& points);
    QAction* keepEntry() const { return keep_; }

  signals:
    void keepRequested();
    void loadReferenceRequested();

  private:
    void handDipsToScope();

    ScopePanel& scope_;
    AppSettings& settings_;
    std::function<void()> redraw_;
    QAction* keep_ = nullptr;
    ReferenceSet references_;
    bool bandsShown_ = false;
    bandplan::Region region_ = bandplan::Region::One;
    bool dipsShown_ = true;
    std::vector<sweepanalysis::Dip> dips_; // of the pass or file shown
};
