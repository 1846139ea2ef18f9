/*
 * Builds the sweep window's menus and controls and keeps the scope in step with a shared document.
 * What the user picks arrives as signals from the controls and the View menu and ends in a redraw,
 * while a loaded file comes back through the document's change signal. A redraw clears the plot,
 * so it runs in a fixed order: graticule, points, dips. shownColumns_ carries the number of points
 * to repeat across that clearing. Work the window does not do itself, such as saving, exporting or
 * changing mode, leaves as request signals.
 */
#include "mainwindow.h"

#include "exportcommands.h"
#include "pointreadout.h"
#include "quendral.h"
#include "rangeentry.h"
#include "resonancesearch.h"
#include "scopegeometry.h"
#include "controlplacement.h"
#include "scopepanel.h"
#include "sweepcontrols.h"
#include "sweepfilecommands.h"
#include "textformat.h"
#include "twips.h"
#include "uifonts.h"
#include "viewmenu.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTime>

using controlplacement::label;

// The order of the steps matters. ViewMenu needs the View menu from buildMenus() and the scope
// from buildControls(), and load() draws through viewMenu_, so load() comes last.
MainWindow::MainWindow(Quendral& module, AppSettings& settings, SweepDocument& document, QWidget* parent)
    : QMainWindow(parent), module_(module), settings_(settings), document_(document), engine_(module, *this),
      search_(module, *this, engine_) {
    setObjectName(QStringLiteral("MainWindow"));
    // setWindowFlags() replaces the whole set of flags, so each button wanted has to be named.
    // Maximise is not among them, which goes with the fixed size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildControls();
    viewMenu_ = new ViewMenu(view_, *scope_, settings_, document_);
    connect(viewMenu_, &ViewMenu::redrawRequested, this, &MainWindow::redrawScope);
    connect(viewMenu_, &ViewMenu::keepRequested, this, &MainWindow::keepAsReference);
    connect(viewMenu_, &ViewMenu::loadReferenceRequested, this, &MainWindow::loadReferenceRequested);
    connect(&document_, &SweepDocument::changed, this, &MainWindow::documentChanged);
    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Menu_File"));
    menuFileLoad_ = file->addAction(QStringLiteral("&Load sweep file"), this, &MainWindow::loadRequested);
    menuFileLoad_->setObjectName(QStringLiteral("Menu_FileLoad"));
    // The desktop's usual keys, shown in the menu beside the entries' own access keys.
    menuFileLoad_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menuFileSave_ = file->addAction(QStringLiteral("&Save sweep file"), this, &MainWindow::saveRequested);
    menuFileSave_->setObjectName(QStringLiteral("Menu_FileSave"));
    menuFileSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuExportCsv_ = file->addAction(QStringLiteral("&Export CSV..."), this, &MainWindow::exportCsvRequested);
    menuExportCsv_->setObjectName(QStringLiteral("Menu_ExportCsv"));
    menuExportImage_ = file->addAction(QStringLiteral("Export &Image..."), this, &MainWindow::exportImageRequested);
    menuExportImage_->setObjectName(QStringLiteral("Menu_ExportImage"));
    menuAnalysis_ = file->addAction(QStringLiteral("Sweep &Analysis..."), this, &MainWindow::analysisRequested);
    menuAnalysis_->setObjectName(QStringLiteral("Menu_Analysis"));
    file->addSeparator()->setObjectName(QStringLiteral("sep1"));
    // The window only announces the mode wanted; the change itself is up to whoever listens to
    // modeRequested.
    file->addAction(QStringLiteral("Stu&b Lengths"), this, [this] { emit modeRequested(Mode::StubLengths); })
        ->setObjectName(QStringLiteral("Menu_StubLengths"));
    file->addSeparator()->setObjectName(QStringLiteral("sep2"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::exitRequested);
    exit->setObjectName(QStringLiteral("Menu_Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    sweepMenu_ = menuBar()->addMenu(QStringLiteral("&Sweep"));
    sweepMenu_->setObjectName(QStringLiteral("Menu_Sweep"));
    QAction* start =
        sweepMenu_->addAction(QStringLiteral("&Start Sweep"), this, [this] { engine_.start(); });
    start->setObjectName(QStringLiteral("Menu_StartSweep"));
    start->setShortcut(QKeySequence(Qt::Key_F5));
    stopNow_ = sweepMenu_->addAction(QStringLiteral("Stop &Now"), this,
                                     [this] { engine_.stopNow(); });
    stopNow_->setObjectName(QStringLiteral("Menu_StopNow"));
    stopNow_->setShortcut(QKeySequence(Qt::Key_Escape));
    // A disabled action ignores its shortcut too, so Escape does nothing until
    // setPassRunning(true) enables this entry.
    stopNow_->setEnabled(false);
    QAction* findResonances =
        sweepMenu_->addAction(QStringLiteral("&Find Resonances"), this, &MainWindow::findResonances);
    findResonances->setObjectName(QStringLiteral("Menu_FindResonances"));
    findResonances->setShortcut(QKeySequence(Qt::Key_F6));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("Menu_View"));
    view_ = view; // filled once the scope is there

    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    mode->setObjectName(QStringLiteral("Menu_Mode"));
    mode->addAction(QStringLiteral("&Diagnostic Mode"), this, [this] { emit modeRequested(Mode::Diagnostic); })
        ->setObjectName(QStringLiteral("Mode_Single_Frequency"));
    mode->addAction(QStringLiteral("&Calibrate"), this, [this] { emit modeRequested(Mode::Calibration); })
        ->setObjectName(QStringLiteral("Mode_Calibrate"));
    mode->addSeparator();
    // Enabled only while no analyser answers, after its port was lost.
    menuReconnect_ = mode->addAction(QStringLiteral("&Reconnect"), this, &MainWindow::reconnectRequested);
    menuReconnect_->setObjectName(QStringLiteral("Mode_Reconnect"));
    menuReconnect_->setEnabled(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Menu_Help"));
    help->addAction(QStringLiteral("&About Quendral"), this, &MainWindow::aboutRequested)
        ->setObjectName(QStringLiteral("Help_About"));
    help->addAction(QStringLiteral("About &Qt"), qApp, &QApplication::aboutQt)->setObjectName(QStringLiteral("Help_AboutQt"));
}

void MainWindow::setReconnectEnabled(bool enabled) { menuReconnect_->setEnabled(enabled); }

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    scope_ = new ScopePanel(client);

    const QFont bold12 = sansFont(12, true);
    passTime_ = label(client, QStringLiteral("PassTime"), QStringLiteral("Sweep Timer"), twipsRect(14040, 840, 1605, 315),
                    bold12);
    // setPassTime() changes the text only, so writing a time does not bring the label into view.
    passTime_->hide();
    // The free band under the three frames, across the window.
    readout_ = label(client, QStringLiteral("ReadoutLine"), QString(),
                     twipsRect(960, 10110, 13440, 375), bold12);
    connect(scope_->plot(), &DrawingSurface::hovered, this,
            [this](QPointF p) { pointerOverPlot(p.x()); });
    // An empty position stands for a pointer outside the plot and brings the progress text or the
    // note back to the readout.
    connect(scope_->plot(), &DrawingSurface::left, this, [this] { pointerOverPlot(std::nullopt); });
    // Without tracking, Qt reports mouse moves only while a button is held, and the readout would
    // not follow a plain hover.
    scope_->plot()->setMouseTracking(true);

    controls_ = new SweepControls(client);
    // These connections are made once the controls exist, so whatever they emit while being built
    // reaches nobody. load() therefore calls endSelectionChanged() itself for the first drawing.
    connect(controls_, &SweepControls::displayChanged, this, &MainWindow::displayChanged);
    connect(controls_, &SweepControls::stepChanged, this, &MainWindow::keepSetup);
    connect(controls_, &SweepControls::endSelectionChanged, this, &MainWindow::endSelectionChanged);
    connect(controls_, &SweepControls::startRequested, this, [this] { engine_.start(); });
    connect(controls_, &SweepControls::stopRequested, this, &MainWindow::stopClicked);
}

void MainWindow::load() {
    sizeMainWindow(*this);
    // The scale follows the form's own width, which stays the same when a small screen makes the
    // window narrower and its contents scroll.
    formWidth_ = width();
    scope_->alignTitles();
    // The lists have their first range: the graticule for it, as every change of the end draws.
    endSelectionChanged();
    menuFileSave_->setEnabled(false);
    updateExportEntries();
}

// The quiet selection does not emit displayChanged, so the table is neither converted nor redrawn;
// the caller has to draw.
void MainWindow::selectDisplay(bool linear) { controls_->selectDisplayQuietly(linear); }
bool MainWindow::selectStartText(const QString& text) { return controls_->selectStartText(text); }
bool MainWindow::selectEndText(const QString& text) { return controls_->selectEndText(text); }
void MainWindow::refillEndList() { controls_->refillEndList(); }
void MainWindow::resetRange() { controls_->resetRange(); }

// Until this has been called, the Save, Load and load reference entries emit signals that
// SweepFileCommands does not receive.
void MainWindow::attach(SweepFileCommands& files) {
    connect(this, &MainWindow::saveRequested, &files, &SweepFileCommands::save);
    connect(this, &MainWindow::loadRequested, &files, &SweepFileCommands::load);
    connect(this, &MainWindow::loadReferenceRequested, &files, &SweepFileCommands::loadReference);
}

void MainWindow::attach(ExportCommands& exports) {
    connect(this, &MainWindow::exportCsvRequested, &exports, &ExportCommands::exportCsv);
    connect(this, &MainWindow::exportImageRequested, &exports, &ExportCommands::exportImage);
}

// One signal can carry several flags, so they are tested one by one and not as alternatives. Setup
// goes first, since it redraws the scope and writes a new note.
void MainWindow::documentChanged(SweepDocument::Changes what) {
    if (what & SweepDocument::Change::Setup)
        showLoadedSetup();
    if (what & SweepDocument::Change::Points)
        updateExportEntries();
    if (what & SweepDocument::Change::Note)
        updateReadout();
}

// Works on a copy of the setup, because each list selection can run endSelectionChanged(), whose
// keepSetup() overwrites the document's setup with a half-changed range.
void MainWindow::showLoadedSetup() {
    // The lists follow the file; the table, already the file's, is not converted.
    const SweepDocument::Setup setup = document_.setup();
    // While this is set, endSelectionChanged() leaves the document's note alone; the selections
    // below are the file's and not the user's.
    showingLoad_ = true;
    selectDisplay(setup.linear);
    bool startOffered = false;
    bool endOffered = false;
    if (setup.typedRange) {
        // A typed range is set in one call, so start and end share one result.
        startOffered = endOffered =
            controls_->setRange(rangeentry::kHzOf(setup.startText), rangeentry::kHzOf(setup.endText));
    } else {
        // The start goes first, because the end list offers only what lies above it. With the
        // start still at 20, an end of 15 could not be found.
        startOffered = selectStartText(setup.startText);
        endOffered = selectEndText(setup.endText);
    }
    showingLoad_ = false;
    // Drawn here in any case: if the lists already showed the file's range, no selection changed
    // and nothing has been redrawn for the new display mode.
    drawGraticule(true);
    plotTable();
    scope_->markDips();
    keepSetup();
    // The note compares the file's range with what the lists show now, so it has to wait until the
    // selections are done.
    document_.setNote(SweepFileCommands::loadNote(setup.startText, setup.endText, startOffered && endOffered,
                                                  startText(), endText(), document_.linesLeftOut()));
}

// Stores what the window really shows, which differs from the file's setup when its range was not
// offered. A step of 0 stands for Auto.
void MainWindow::keepSetup() { document_.setSetup({linearSelected(), startText(), endText(), freqStep()}); }

// Draws the whole table. A frequency of 0 marks the first unused column: with columns 0 to 2
// filled and column 3 at 0, the loop stops at n = 3 and shownColumns_ becomes 3.
void MainWindow::plotTable() {
    const float radius = pointRadius();
    const SweepData& table = document_.table();
    int n = 0;
    for (; n < SweepData::Columns && table[n].frequencyMHz != 0; ++n)
        scope_->plotPoint(table[n].frequencyMHz, table[n].value, radius);
    shownColumns_ = n;
}

// Repeats only the points that were on the scope before it was cleared. Callers must read
// shownColumns_ before drawGraticule(), which sets it to 0.
void MainWindow::replot(int columns) {
    const float radius = pointRadius();
    const SweepData& table = document_.table();
    for (int n = 0; n < columns && table[n].frequencyMHz != 0; ++n)
        scope_->plotPoint(table[n].frequencyMHz, table[n].value, radius);
    shownColumns_ = columns;
}

void MainWindow::displayChanged() {
    // The points already measured or loaded follow the new mode, in the table as on the scope.
    const int shown = shownColumns_;
    drawGraticule(true);
    // The scope has its new scale by now and the table gets matching values before replot() reads
    // them. Plotting first would put old values on the new scale.
    document_.convertDisplay(linearSelected());
    replot(shown);
    scope_->markDips();
}

void MainWindow::redrawScope() {
    const int shown = shownColumns_;
    // The heading is left alone, because setReport() writes to the same label and its text should
    // survive a mere redraw.
    drawGraticule(false);
    replot(shown);
    scope_->markDips();
}

void MainWindow::keepAsReference() {
    if (!document_.details().empty())
        document_.addReference(keptSweepName(QTime::currentTime()), document_.details().points());
}

// A new range ends a running sweep, since its points would no longer fit the graticule, and clears
// the plot. The details stay in the document.
void MainWindow::endSelectionChanged() {
    stopClicked();
    drawGraticule(true);
    keepSetup();
    // A range chosen by the user leaves the loaded file behind, and what its note said.
    if (!showingLoad_ && !document_.note().isEmpty())
        document_.setNote(QString());
}

// Raises the flag and brings Start back, but does not call the engine; only the Stop Now entry
// does that.
void MainWindow::stopClicked() {
    sweepStopped_ = true;
    showStopButton(false);
}


// Clears the scope and draws it for the range and display mode now selected. The points are gone
// afterwards, so a caller that wants them must plot them again.
void MainWindow::drawGraticule(bool showHeading) {
    const ScopeGeometry geometry(textformat::readNumber(startText()), textformat::readNumber(endText()), linearSelected(),
                                 formWidth_ * TwipsPerPixel);
    // Comes before draw(), which paints the bands and references as they stand at that moment.
    viewMenu_->prepareRange(geometry.startMHz(), geometry.endMHz());
    scope_->draw(geometry);
    // Nothing is plotted any more. updateReadout() relies on this to keep from quoting points of a
    // sweep that is no longer on the scope.
    shownColumns_ = 0;
    heading_ = geometry.heading();
    if (showHeading)
        scope_->heading()->setText(heading_);
}

float MainWindow::freqStep() const { return controls_->stepMHz(); }
QString MainWindow::startText() const { return controls_->startText(); }
QString MainWindow::endText() const { return controls_->endText(); }
bool MainWindow::repeatChecked() const { return controls_->repeatChecked(); }
bool MainWindow::linearSelected() const { return controls_->linearSelected(); }

void MainWindow::replaceSweepData() { document_.replace(); }

void MainWindow::showStopButton(bool stopShown) {
    controls_->showStopButton(stopShown);
}

void MainWindow::setFileEntriesEnabled(bool enabled) {
    menuFileLoad_->setEnabled(enabled);
    menuFileSave_->setEnabled(enabled);
    // Kept because points can come or go later, and updateExportEntries() then has to know whether
    // a pass has the entries locked.
    fileEntriesEnabled_ = enabled;
    updateExportEntries();
}

void MainWindow::updateExportEntries() {
    // The exports need points; none of the three runs while a pass does.
    const bool points = !document_.details().empty();
    // Both conditions must hold. When idle without points, Analysis is enabled while the exports
    // and the View menu's keep entry are not.
    menuExportCsv_->setEnabled(fileEntriesEnabled_ && points);
    menuExportImage_->setEnabled(fileEntriesEnabled_ && points);
    menuAnalysis_->setEnabled(fileEntriesEnabled_);
    viewMenu_->keepEntry()->setEnabled(fileEntriesEnabled_ && points);
}

void MainWindow::passCompleted() { document_.pointsSettled(); }

// A pass cut short is settled just like a complete one: the points it did measure count as a
// result.
void MainWindow::passCutShort() { document_.pointsSettled(); }

// Columns are expected in rising order from 0, since the count shown is taken from the latest one:
// storing column 4 means that 5 points are shown. A redraw during the pass repeats that many.
void MainWindow::storeDetails(int column, const PointDetails& details) {
    document_.storePoint(column, details);
    shownColumns_ = column + 1;
}

void MainWindow::findResonances() {
    // A search cannot start on top of a running measurement, nor on top of itself while
    // measuring() holds.
    if (measuring())
        return;
    const bool completed = search_.run();
    // The program may have begun to end while the search ran; then nothing more is drawn or
    // requested.
    if (ending_)
        return;
    // Drawn afresh from the table: every fine point (a redraw during the search showed only the
    // coarse ones) and the dips marked once, not over those of the coarse pass.
    redrawScope();
    // Ended normally, the search shows its dips in the analysis window, opened or refreshed.
    if (completed)
        emit analysisRequested();
}

void MainWindow::setPassRunning(bool running) {
    stopNow_->setEnabled(running);
}

void MainWindow::showProgress(const QString& text) {
    progress_ = text;
    updateReadout();
}

void MainWindow::pointerOverPlot(std::optional<double> frequencyMHz) {
    pointerMHz_ = frequencyMHz;
    updateReadout();
}

// The pointer has priority over the progress text, and that over the document's note. When the
// pointer leaves, the text below it returns by itself.
void MainWindow::updateReadout() {
    if (!pointerMHz_) {
        readout_->setText(progress_.isEmpty() ? document_.note() : progress_);
        return;
    }
    const auto& points = document_.details().points();
    // The details can outlast the drawing, for instance after a change of range. With no column
    // shown, only the pointer's frequency is given.
    const auto nearest = shownColumns_ > 0 ? pointreadout::nearest(points, *pointerMHz_) : std::nullopt;
    readout_->setText(nearest ? pointreadout::text(points[*nearest]) : pointreadout::frequencyText(*pointerMHz_));
}


// Needs a scope that has been drawn once, which load() sees to in the constructor.
float MainWindow::pointRadius() const { return scope_->geometry().pointRadius(); }

void MainWindow::plotPoint(float frequencyMHz, float value, float radius) { scope_->plotPoint(frequencyMHz, value, radius); }

void MainWindow::setReport(const QString& text) { scope_->heading()->setText(text); }
void MainWindow::setPassTime(const QString& text) { passTime_->setText(text); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the owner does the ending.
    event->ignore();
    emit exitRequested();
}

