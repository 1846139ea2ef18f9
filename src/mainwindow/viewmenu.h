#pragma once

#include "analysis/bandplan.h"
#include "scope/swrscale.h"
#include "sweep/sweepdocument.h"

#include <QObject>

#include <array>
#include <vector>

class QAction;
class QMenu;
class AppSettings;
class ScopePanel;

// The main window's "&View" menu and what it chooses: the sweep's references, the bands of a
// region's plan, the marks of the sweep's dips, all handed to the scope to draw, and the SWR
// scale, remembered.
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
    // The SWR scale chosen, as the settings remember it.
    swrscale::Choice swrScale() const { return scale_; }
    void chooseSwrScale(swrscale::Choice choice);
    // The display mode was chosen with its option: its own scale is back.
    void followDisplayMode();

  signals:
    void keepRequested();
    void loadReferenceRequested();
    void redrawRequested();
    // The display mode's own scale chosen from the menu: the display option wants selecting.
    void displayModeChosen(bool linear);
    void swrScaleChosen(swrscale::Choice choice);

  private:
    void handDipsToScope();
    void addSwrScales(QMenu* menu);
    void checkSwrScale();
    // The sweep's dips and references, handed to the scope as they change.
    void documentChanged(SweepDocument::Changes what);

    ScopePanel& scope_;
    AppSettings& settings_;
    SweepDocument& document_;
    QAction* keep_ = nullptr;
    bool bandsShown_ = false;
    bandplan::Region region_ = bandplan::Region::One;
    bool dipsShown_ = true;
    swrscale::Choice scale_ = swrscale::Choice::DisplayMode;
    // The display mode's two scales, then the tuning scales in the order of swrscale::Choice.
    QAction* linearEntry_ = nullptr;
    QAction* logarithmicEntry_ = nullptr;
    std::array<QAction*, 5> tuningEntries_{};
};
