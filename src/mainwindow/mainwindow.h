#pragma once

#include "sweep/bandsweeprun.h"
#include "sweep/resonancesearch.h"
#include "scope/scopezoom.h"
#include "sweep/sweepengine.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweephost.h"
#include "mainwindow/unsavedquestion.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <deque>
#include <memory>
#include <optional>

class AppSettings;
class QAction;
class QLabel;
class QMenu;
class AnalyserSession;
class PlotGestures;
class RangeCommands;
class ScopePanel;
class ExportCommands;
class SweepFileCommands;
class SweepControls;
class ViewMenu;

// The main window: the scope, the range, step and display controls, Start and Stop, and the
// menus. The sweep itself runs in SweepEngine; this class wires it to the controls.
class MainWindow : public QMainWindow, public SweepHost {
    Q_OBJECT
  public:
    enum class Mode { Diagnostic, Calibration, StubLengths };

    MainWindow(AnalyserSession& analyser, AppSettings& settings, SweepDocument& document, QWidget* parent = nullptr);

    // The File menu's entries run these commands.
    void attach(SweepFileCommands& files);
    void attach(ExportCommands& exports);
    ~MainWindow() override;

    // Refills the end list for the current start value, keeping the end value where it is still
    // offered.
    void refillEndList();
    void drawGraticule(bool showHeading) override;
    // Restores the range the window starts with (double-click on the "Sweep control" frame).
    void resetRange();
    void setEnding() { ending_ = true; }
    // "&Reconnect" is offered only while no analyser answers.
    void setReconnectEnabled(bool enabled);
    void setChoosePortEnabled(bool enabled);
    // A line about the analyser's connection, under the scope while nothing else is shown there.
    void setConnectionNotice(const QString& text);
    const QString& connectionNotice() const { return connectionNotice_; }

    // What loading a sweep file does to the window: the display option, then the first list
    // entries whose trimmed text matches (false, and nothing changed, when none does).
    void selectDisplay(bool linear);
    bool selectStartText(const QString& text);
    bool selectEndText(const QString& text);
    // Draws the table's points up to the first frequency 0, as a sweep draws them.
    void plotTable();
    const SweepDetails& details() const { return document_.details(); }

    const SweepData& table() const { return document_.table(); }
    SweepDocument& document() { return document_; }
    SweepEngine& engine() { return engine_; }
    // "&Find Resonances": a coarse pass, then 1 kHz points only around each dip.
    void findResonances();
    ResonanceSearch& resonanceSearch() { return search_; }
    // "Band &Report" (F7): the bands chosen for the report measured as one pass over a range that
    // holds them all, then the report shown.
    void bandReport();
    // True while a sweep, a search for resonances or the band report is talking to the analyser.
    bool measuring() const { return engine_.running() || search_.running() || bandSweep_.running(); }
    ScopePanel& scope() { return *scope_; }
    // The "&Sweep" menu, for commands that run passes of their own to add their entries to.
    QMenu* sweepMenu() const { return sweepMenu_; }
    QLabel* readoutLine() const { return readout_; }
    QLabel* markerTable() const { return markerTable_; }
    // The marker table's lines, as its two columns show them one after the other.
    const QStringList& markerLines() const { return markerLines_; }
    // Start Sweep, from the button, the menu or F5, with what is typed in the lists taken first.
    void startSweep();
    RangeCommands& rangeCommands() { return *rangeCommands_; }
    SweepControls& controls() { return *controls_; }

    // The scope's view: part of the range, zoomed into without a new sweep, or all of it.
    std::optional<scopezoom::Span> view() const { return zoomedView_; }
    void zoomView(double pointerMHz, double notches);
    // Back to the whole range; false when the view showed all of it already.
    bool showWholeRange();
    // The range dragged across the plot, swept at once.
    void sweepDraggedSpan(double fromMHz, double toMHz);

    // The current sweep as a reference, named by the time it is kept.
    void keepAsReference();
    // What is asked before an unsaved sweep is replaced.
    UnsavedQuestion& unsavedQuestion() { return *unsaved_; }
    // E&xit, or the window closed: asked first where a sweep is unsaved.
    void requestExit();
    ViewMenu& viewMenu() { return *viewMenu_; }
    AppSettings& settings() { return settings_; }

    // SweepHost
    QString startText() const override;
    QString endText() const override;
    bool repeatChecked() const override;
    bool linearSelected() const override;
    float freqStep() const override;
    int readingsPerPoint() const override;
    bool sweepStopped() const override { return sweepStopped_; }
    void setSweepStopped(bool stopped) override { sweepStopped_ = stopped; }
    SweepData& sweepData() override { return document_.table(); }
    void replaceSweepData() override;
    void showStopButton(bool stopShown) override;
    void setFileEntriesEnabled(bool enabled) override;
    QString sweepHeading() const override { return heading_; }
    float pointRadius() const override;
    void plotPoint(float frequencyMHz, float value, float radius) override;
    void setReport(const QString& text) override;
    void setPassTime(const QString& text) override;
    bool ending() const override { return ending_; }
    void passCutShort() override;
    void passCompleted() override;
    void storeDetails(int column, const PointDetails& details) override;
    void setPassRunning(bool running) override;
    void showProgress(const QString& text) override;

  signals:
    void modeRequested(MainWindow::Mode mode);
    void exitRequested();
    void loadRequested();
    void loadReferenceRequested();
    void saveRequested();
    void exportCsvRequested();
    void exportImageRequested();
    void analysisRequested();
    void bandReportRequested();
    void reconnectRequested();
    void choosePortRequested();
    void aboutRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void load();
    void endSelectionChanged();
    void stopClicked();
    void updateExportEntries();
    void displayChanged();
    // Draws the first `columns` points of the table again, in the values it now holds.
    void replot(int columns);
    void pointerOverPlot(std::optional<double> frequencyMHz);
    void updateReadout();
    // The graticule with bands and references, the points shown so far and the dips, drawn again.
    void redrawScope();
    // The graticule of the view (the whole range unless zoomed), without the heading.
    void drawScope();
    // The markers as the scope draws them and as the table lists them.
    void refreshMarkers();
    void markerKey(int key);
    // The scope, the frames, the readout line and the marker table placed for the client's size.
    void layOut();
    void documentChanged(SweepDocument::Changes what);
    // After a load: the lists and the display option as the file names them, its points drawn,
    // and the note of what the lists could not show.
    void showLoadedSetup();
    // The display mode, the lists' texts and the step, kept in the document for the next save
    // and in the settings for the next run.
    void keepSetup();
    // A new range leaves the sweep of the old one aside, and brings back one set aside for it.
    void rangeTaken(const QString& previousStart, const QString& previousEnd);
    void setAside(const QString& previousStart, const QString& previousEnd);
    // After a pass during which the range was changed: its sweep set aside under its own range.
    void setAsideIfRangeChanged();
    // The set-up kept from the last run, shown before anything listens to the controls.
    void restoreSetup();

    AnalyserSession& analyser_;
    AppSettings& settings_;
    SweepDocument& document_;
    // True when no further pass of a sweep may start.
    bool sweepStopped_ = true;
    // "Frequency sweep from 1 to 30 MHz", as the last graticule drawn named it.
    QString heading_;
    SweepEngine engine_;
    ResonanceSearch search_;
    BandSweepRun bandSweep_;
    // The question about an unsaved sweep is asked already by the command changing the range.
    bool askedAlready_ = false;
    // The range of the pass that replaced the table last.
    QString passStart_;
    QString passEnd_;
    bool fileEntriesEnabled_ = true;
    ScopePanel* scope_ = nullptr;
    SweepControls* controls_ = nullptr;
    bool ending_ = false;
    bool showingLoad_ = false; // the lists follow a loaded file
    int formWidth_ = 0;
    int shownColumns_ = 0; // the table's columns on the scope since the graticule was drawn
    std::optional<double> pointerMHz_;
    QString progress_;
    QLabel* readout_ = nullptr;
    QLabel* markerTable_ = nullptr;
    PlotGestures* gestures_ = nullptr;
    RangeCommands* rangeCommands_ = nullptr;
    std::optional<scopezoom::Span> zoomedView_;
    // The markers as they were before the last click on the plot, and the time since: a
    // double-click undoes what its first click did to them.
    std::optional<MarkerSet> markersBeforeClick_;
    QElapsedTimer sinceClick_;
    QStringList markerLines_;
    QMenu* sweepMenu_ = nullptr;
    QAction* stopNow_ = nullptr;
    QMenu* view_ = nullptr;
    ViewMenu* viewMenu_ = nullptr;

    QLabel* passTime_ = nullptr;
    QAction* menuFileLoad_ = nullptr;
    QAction* menuFileSave_ = nullptr;
    QAction* menuExportCsv_ = nullptr;
    QAction* menuExportImage_ = nullptr;
    QAction* menuAnalysis_ = nullptr;
    QAction* menuReconnect_ = nullptr;
    QAction* menuChoosePort_ = nullptr;
    std::unique_ptr<UnsavedQuestion> unsaved_;
    struct SetAside {
        int startKHz;
        int endKHz;
        SweepDocument::Kept sweep;
    };
    // The sweeps of the ranges left most recently, newest last.
    std::deque<SetAside> setAside_;
    QString connectionNotice_;
};
