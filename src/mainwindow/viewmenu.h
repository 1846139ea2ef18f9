#pragma once

#include "analysis/bandplan.h"
#include "sweep/sweepdocument.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class AppSettings;
class ScopePanel;

// The main window's "&View" menu and what it chooses: the sweep's references, the bands of a
// region's plan and the marks of the sweep's dips, all handed to the scope to draw.
class ViewMenu : public QObject {
    Q_OBJECT
  public:
    // Fills `menu`; asks for the scope to be drawn again, with redrawRequested(), whenever what
    // it shows has been chosen anew.
    ViewMenu(QMenu* menu, ScopePanel& scope, AppSettings& settings, SweepDocument& document);

    void showBands(bool shown);
    void chooseBandPlan(bandplan::Region region);
    void showDips(bool shown);

    // Before a graticule over a range is drawn: the bands that fall in it.
    void prepareRange(double startMHz, double endMHz);
    QAction* keepEntry() const { return keep_; }

  signals:
    void keepRequested();
    void loadReferenceRequested();
    void redrawRequested();

  private:
    void handDipsToScope();
    // The sweep's dips and references, handed to the scope as they change.
    void documentChanged(SweepDocument::Changes what);

    ScopePanel& scope_;
    AppSettings& settings_;
    SweepDocument& document_;
    QAction* keep_ = nullptr;
    bool bandsShown_ = false;
    bandplan::Region region_ = bandplan::Region::One;
    bool dipsShown_ = true;
};
