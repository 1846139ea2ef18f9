#pragma once

#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <utility>

class AnalyserSession;
class AppSettings;
class ExportCommands;
class MainMenus;
class MarkerTable;
class QLabel;
class RangeCommands;
class ReadoutLine;
class ScopePanel;
class ScopeView;
class SweepCommands;
class SweepControls;
class SweepFileCommands;
class TuneCommands;
class UnsavedQuestion;
class ViewMenu;

// The main window: the scope, the range, step and display controls, Start and Stop, and the
// menus. It builds its parts and wires them to the sweep document and the engine, which measures
// into the document; the scope, the readout line and the marker table listen to both.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    enum class Mode { Diagnostic, Calibration, StubLengths };

    MainWindow(AnalyserSession& analyser, AppSettings& settings, SweepDocument& document,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The File menu's entries run these commands.
    void attach(SweepFileCommands& files);
    void attach(ExportCommands& exports);
    // "&Reconnect" is offered only while no analyser answers.
    void setReconnectEnabled(bool enabled);
    void setChoosePortEnabled(bool enabled);
    // A line about the analyser's connection, under the scope while nothing else is shown there.
    void setConnectionNotice(const QString& text);

    SweepDocument& document() { return document_; }
    SweepEngine& engine() { return engine_; }
    ScopePanel& scope() { return *scope_; }
    ScopeView& scopeView() { return *scopeView_; }
    SweepControls& controls() { return *controls_; }
    RangeCommands& rangeCommands() { return *rangeCommands_; }
    // What is asked before an unsaved sweep is replaced.
    UnsavedQuestion& unsavedQuestion() { return *unsaved_; }
    // True while a sweep, a search for resonances or the band report is talking to the analyser.
    bool measuring() const { return engine_.running(); }

    // Start Sweep, from the button, the menu or F5, with what is typed in the lists taken first.
    void startSweep();
    // "&Find Resonances": a coarse pass, then a few points placed at each dip.
    void findResonances();
    // "Band &Report" (F7): the bands chosen for the report measured as one pass over a range that
    // holds them all, then the report shown.
    void bandReport();
    // "&Tune" (F8): follows a resonance live until Stop or Stop Now.
    void tune();
    TuneCommands& tuneCommands() const { return *tune_; }
    // E&xit, or the window closed: asked first where a sweep is unsaved.
    void requestExit();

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
    void buildMenus();
    void buildControls();
    void connectPlot();
    void connectEngine();
    void connectSwrScale();
    // The window's first size and layout, and the first range's graticule.
    void setUpView();
    void layOut();
    void setFileEntriesEnabled(bool enabled);
    void updateExportEntries();
    void documentChanged(SweepDocument::Changes what);
    void sweepDraggedSpan(double fromMHz, double toMHz);
    void keepAsReference();
    void markerKey(int key);

    AnalyserSession& analyser_;
    AppSettings& settings_;
    SweepDocument& document_;
    SweepEngine engine_;
    std::unique_ptr<UnsavedQuestion> unsaved_;
    MainMenus* menus_ = nullptr;
    ScopePanel* scope_ = nullptr;
    ScopeView* scopeView_ = nullptr;
    SweepControls* controls_ = nullptr;
    SweepCommands* commands_ = nullptr;
    ReadoutLine* readout_ = nullptr;
    MarkerTable* markerTable_ = nullptr;
    QLabel* passTime_ = nullptr;
    RangeCommands* rangeCommands_ = nullptr;
    ViewMenu* viewMenu_ = nullptr;
    TuneCommands* tune_ = nullptr;
    bool fileEntriesEnabled_ = true;
    // The markers as they were before the last click on the plot, and the time since: a
    // double-click undoes what its first click did to them.
    std::optional<MarkerSet> markersBeforeClick_;
    QElapsedTimer sinceClick_;
};
