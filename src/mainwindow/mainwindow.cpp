#include "mainwindow/mainwindow.h"

#include "settings/appsettings.h"
#include "analysis/bandsweep.h"
#include "mainwindow/exportcommands.h"
#include "sweep/markerset.h"
#include "mainwindow/plotgestures.h"
#include "mainwindow/rangecommands.h"
#include "sweep/pointreadout.h"
#include "link/analysersession.h"
#include "sweepdata/rangeentry.h"
#include "sweep/resonancesearch.h"
#include "scope/scopegeometry.h"
#include "sweepdata/sweepplan.h"
#include "mainwindow/controlplacement.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "numbertext/textformat.h"
#include "ui/twips.h"
#include "ui/uifonts.h"
#include "mainwindow/viewmenu.h"
#include "ui/windowplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTime>

#include <cmath>
#include <tuple>

using controlplacement::label;

MainWindow::MainWindow(AnalyserSession& analyser, AppSettings& settings, SweepDocument& document, QWidget* parent)
    : QMainWindow(parent), analyser_(analyser), settings_(settings), document_(document), engine_(analyser, *this),
      search_(analyser, *this, engine_), bandSweep_(analyser, *this, engine_),
      unsaved_(std::make_unique<UnsavedQuestion>(document_, settings_, nullptr, UnsavedQuestion::messageBox(this))) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildControls();
    // The markers' marks are brought up to date before the dips are marked over the points.
    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & (SweepDocument::Change::Markers | SweepDocument::Change::Points | SweepDocument::Change::Dips))
            refreshMarkers();
    });
    viewMenu_ = new ViewMenu(view_, *scope_, settings_, document_);
    QMenu* markers = view_->addMenu(QStringLiteral("&Markers"));
    markers->setObjectName(QStringLiteral("Menu_Markers"));
    // The plot takes the keys then, so that the arrows move the marker just placed.
    QAction* lowest = markers->addAction(QStringLiteral("Marker on &Lowest SWR"), this, [this] {
        document_.markLowestSwr();
        scope_->plot()->setFocus();
    });
    lowest->setObjectName(QStringLiteral("Menu_MarkLowest"));
    lowest->setShortcut(QKeySequence(Qt::Key_M));
    markers->addAction(QStringLiteral("&Clear Markers"), &document_, &SweepDocument::clearMarkers)
        ->setObjectName(QStringLiteral("Menu_ClearMarkers"));
    rangeCommands_ = new RangeCommands(sweepMenu_, *controls_, settings_, [this] { return showWholeRange(); });
    // Readings a point, remembered; 1 is one exchange a point, as ever.
    QMenu* averaging = sweepMenu_->addMenu(QStringLiteral("&Averaging"));
    averaging->setObjectName(QStringLiteral("Menu_Averaging"));
    auto* counts = new QActionGroup(averaging);
    for (int readings : {1, 2, 4, 8}) {
        QAction* entry = averaging->addAction(readings == 1 ? QStringLiteral("&1 reading a point")
                                                            : QStringLiteral("&%1 readings a point, median").arg(readings),
                                              this, [this, readings] { settings_.setReadingsPerPoint(readings); });
        entry->setObjectName(QStringLiteral("Averaging_%1").arg(readings));
        entry->setCheckable(true);
        entry->setChecked(readings == settings_.readingsPerPoint());
        counts->addAction(entry);
    }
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
    menuFileLoad_ = file->addAction(QStringLiteral("&Load sweep file"), this, [this] {
        if (unsaved_->mayReplace(QStringLiteral("load another sweep")))
            emit loadRequested();
    });
    menuFileLoad_->setObjectName(QStringLiteral("Menu_FileLoad"));
    // The desktop's usual keys, shown in the menu beside the entries' own access keys.
    menuFileLoad_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // What is typed in a range list and not yet taken is taken first, as leaving the field would.
    // They act on the sweep on screen: what is typed in a range list and not yet taken is
    // dropped, and the lists show the sweep's range again.
    const auto typedFirst = [this](void (MainWindow::*signal)()) {
        return [this, signal] {
            controls_->discardTyped();
            emit(this->*signal)();
        };
    };
    menuFileSave_ = file->addAction(QStringLiteral("&Save sweep file"), this, typedFirst(&MainWindow::saveRequested));
    menuFileSave_->setObjectName(QStringLiteral("Menu_FileSave"));
    menuFileSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuExportCsv_ = file->addAction(QStringLiteral("&Export CSV..."), this, typedFirst(&MainWindow::exportCsvRequested));
    menuExportCsv_->setObjectName(QStringLiteral("Menu_ExportCsv"));
    menuExportImage_ = file->addAction(QStringLiteral("Export &Image..."), this, typedFirst(&MainWindow::exportImageRequested));
    menuExportImage_->setObjectName(QStringLiteral("Menu_ExportImage"));
    menuAnalysis_ = file->addAction(QStringLiteral("Sweep &Analysis..."), this, &MainWindow::analysisRequested);
    menuAnalysis_->setObjectName(QStringLiteral("Menu_Analysis"));
    file->addSeparator()->setObjectName(QStringLiteral("Separator_Modes"));
    file->addAction(QStringLiteral("Stu&b Lengths"), this, [this] { emit modeRequested(Mode::StubLengths); })
        ->setObjectName(QStringLiteral("Menu_StubLengths"));
    file->addSeparator()->setObjectName(QStringLiteral("Separator_Exit"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::requestExit);
    exit->setObjectName(QStringLiteral("Menu_Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    sweepMenu_ = menuBar()->addMenu(QStringLiteral("&Sweep"));
    sweepMenu_->setObjectName(QStringLiteral("Menu_Sweep"));
    QAction* start =
        sweepMenu_->addAction(QStringLiteral("&Start Sweep"), this, &MainWindow::startSweep);
    start->setObjectName(QStringLiteral("Menu_StartSweep"));
    start->setShortcut(QKeySequence(Qt::Key_F5));
    stopNow_ = sweepMenu_->addAction(QStringLiteral("Stop &Now"), this,
                                     [this] { engine_.stopNow(); });
    stopNow_->setObjectName(QStringLiteral("Menu_StopNow"));
    stopNow_->setShortcut(QKeySequence(Qt::Key_Escape));
    stopNow_->setEnabled(false);
    QAction* findResonances =
        sweepMenu_->addAction(QStringLiteral("&Find Resonances"), this, &MainWindow::findResonances);
    findResonances->setObjectName(QStringLiteral("Menu_FindResonances"));
    findResonances->setShortcut(QKeySequence(Qt::Key_F6));
    QAction* bands = sweepMenu_->addAction(QStringLiteral("Band &Report"), this, &MainWindow::bandReport);
    bands->setObjectName(QStringLiteral("Menu_BandReport"));
    bands->setShortcut(QKeySequence(Qt::Key_F7));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("Menu_View"));
    view_ = view; // filled once the scope is there

    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    mode->setObjectName(QStringLiteral("Menu_Mode"));
    mode->addAction(QStringLiteral("&Diagnostic Mode"), this, [this] { emit modeRequested(Mode::Diagnostic); })
        ->setObjectName(QStringLiteral("Mode_Diagnostic"));
    mode->addAction(QStringLiteral("&Calibrate"), this, [this] { emit modeRequested(Mode::Calibration); })
        ->setObjectName(QStringLiteral("Mode_Calibrate"));
    mode->addSeparator();
    menuChoosePort_ = mode->addAction(QStringLiteral("Choose &Port..."), this, &MainWindow::choosePortRequested);
    menuChoosePort_->setObjectName(QStringLiteral("Mode_ChoosePort"));
    menuChoosePort_->setEnabled(false);
    // Enabled only while no analyser answers: after its port was lost, or with none found.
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
void MainWindow::setChoosePortEnabled(bool enabled) { menuChoosePort_->setEnabled(enabled); }

void MainWindow::setConnectionNotice(const QString& text) {
    connectionNotice_ = text;
    updateReadout();
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    scope_ = new ScopePanel(client);

    const QFont bold12 = sansFont(12, true);
    passTime_ = label(client, QStringLiteral("PassTime"), QStringLiteral("Sweep Timer"), twipsRect(14040, 840, 1605, 315),
                    bold12);
    passTime_->hide();
    // The free band under the three frames, across the window.
    readout_ = label(client, QStringLiteral("ReadoutLine"), QString(),
                     twipsRect(960, 10110, 13440, 375), bold12);
    connect(scope_->plot(), &DrawingSurface::hovered, this,
            [this](QPointF p) { pointerOverPlot(p.x()); });
    connect(scope_->plot(), &DrawingSurface::left, this, [this] { pointerOverPlot(std::nullopt); });
    scope_->plot()->setMouseTracking(true);
    markerTable_ = label(client, QStringLiteral("MarkerTable"), QString(), QRect(), sansFont(9.75, true));
    markerTable_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    markerTable_->setTextFormat(Qt::RichText);
    markerTable_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    markerTable_->hide();
    client->installEventFilter(this);

    gestures_ = new PlotGestures(scope_->plot());
    connect(gestures_, &PlotGestures::clicked, this, [this](double mhz) {
        markersBeforeClick_ = document_.markers();
        sinceClick_.start();
        document_.placeMarker(mhz);
    });
    // A double-click's first click placed a marker, and may have replaced the oldest: the
    // markers go back to what they were before it.
    connect(gestures_, &PlotGestures::doubleClicked, this, [this] {
        if (markersBeforeClick_ && sinceClick_.isValid() &&
            sinceClick_.elapsed() <= QApplication::doubleClickInterval())
            document_.setMarkers(*markersBeforeClick_);
        markersBeforeClick_.reset();
        showWholeRange();
    });
    connect(gestures_, &PlotGestures::rightClicked, this, [this](double mhz, double reach) {
        if (const auto number = document_.markers().near(mhz, reach))
            document_.removeMarker(*number);
    });
    connect(gestures_, &PlotGestures::spanDragged, this, &MainWindow::sweepDraggedSpan);
    connect(gestures_, &PlotGestures::wheeled, this, &MainWindow::zoomView);
    connect(gestures_, &PlotGestures::keyPressed, this, &MainWindow::markerKey);

    controls_ = new SweepControls(client);
    restoreSetup();
    connect(controls_, &SweepControls::displayChanged, this, &MainWindow::displayChanged);
    connect(controls_, &SweepControls::stepChanged, this, &MainWindow::keepSetup);
    connect(controls_, &SweepControls::endSelectionChanged, this, &MainWindow::endSelectionChanged);
    connect(controls_, &SweepControls::rangeChanged, this, &MainWindow::rangeTaken);
    controls_->setRangeGuard(
        // A pass under way goes on over its own range; its sweep is set aside when it ends.
        // The band report's range holds its bands: it stays until the report is made.
        [this] {
            if (bandSweep_.running())
                return false;
            return showingLoad_ || askedAlready_ || measuring() ||
                   unsaved_->mayReplace(QStringLiteral("change the range"));
        });
    connect(controls_, &SweepControls::startRequested, this, &MainWindow::startSweep);
    connect(controls_, &SweepControls::stopRequested, this, &MainWindow::stopClicked);
}

void MainWindow::load() {
    sizeMainWindow(*this);
    // The client area takes its size now, not only once the window is shown.
    layout()->activate();
    layOut();
    // The scale follows the form's own width, which stays the same when a small screen makes the
    // window narrower and its contents scroll.
    formWidth_ = px(15360);
    scope_->alignTitles();
    // The lists have their first range: the graticule for it, as every change of the end draws.
    endSelectionChanged();
    menuFileSave_->setEnabled(false);
    updateExportEntries();
}

void MainWindow::selectDisplay(bool linear) { controls_->selectDisplayQuietly(linear); }
bool MainWindow::selectStartText(const QString& text) { return controls_->selectStartText(text); }
bool MainWindow::selectEndText(const QString& text) { return controls_->selectEndText(text); }
void MainWindow::refillEndList() { controls_->refillEndList(); }
void MainWindow::resetRange() { controls_->resetRange(); }

void MainWindow::attach(SweepFileCommands& files) {
    unsaved_->setSave([&files] { return files.save(); });
    connect(this, &MainWindow::saveRequested, &files, &SweepFileCommands::save);
    connect(this, &MainWindow::loadRequested, &files, &SweepFileCommands::load);
    connect(this, &MainWindow::loadReferenceRequested, &files, &SweepFileCommands::loadReference);
}

void MainWindow::attach(ExportCommands& exports) {
    connect(this, &MainWindow::exportCsvRequested, &exports, &ExportCommands::exportCsv);
    connect(this, &MainWindow::exportImageRequested, &exports, &ExportCommands::exportImage);
}

void MainWindow::documentChanged(SweepDocument::Changes what) {
    if (what & SweepDocument::Change::Setup)
        showLoadedSetup();
    if (what & SweepDocument::Change::Points)
        updateExportEntries();
    if (what & SweepDocument::Change::Note)
        updateReadout();
    if (what == SweepDocument::Change::Markers)
        redrawScope();
}

void MainWindow::showLoadedSetup() {
    // The lists follow the file; the table, already the file's, is not converted.
    const SweepDocument::Setup setup = document_.setup();
    showingLoad_ = true;
    selectDisplay(setup.linear);
    bool startOffered = false;
    bool endOffered = false;
    if (setup.typedRange) {
        startOffered = endOffered =
            controls_->setRange(rangeentry::kHzOf(setup.startText), rangeentry::kHzOf(setup.endText));
    } else {
        std::tie(startOffered, endOffered) = controls_->selectTexts(setup.startText, setup.endText);
    }
    showingLoad_ = false;
    drawGraticule(true);
    plotTable();
    scope_->markDips();
    keepSetup();
    document_.setNote(SweepFileCommands::loadNote(setup.startText, setup.endText, startOffered && endOffered,
                                                  startText(), endText(), document_.linesLeftOut()));
}

void MainWindow::keepSetup() {
    document_.setSetup({linearSelected(), startText(), endText(), freqStep()});
    settings_.setSweepSetup(
        {std::pair(rangeentry::kHzOf(startText()), rangeentry::kHzOf(endText())),
         qRound(freqStep() * 1000), linearSelected()});
}

void MainWindow::restoreSetup() {
    // The first graticule is drawn for it; a range the lists cannot take leaves theirs.
    const AppSettings::SweepSetup setup = settings_.sweepSetup();
    if (setup.linear)
        controls_->selectDisplayQuietly(*setup.linear);
    if (setup.stepKHz)
        controls_->selectStepKHz(*setup.stepKHz);
    if (setup.rangeKHz)
        controls_->setRange(setup.rangeKHz->first, setup.rangeKHz->second);
}

void MainWindow::plotTable() { shownColumns_ = scope_->plotPoints(document_.table(), SweepData::Columns, pointRadius()); }

void MainWindow::replot(int columns) {
    scope_->plotPoints(document_.table(), columns, pointRadius());
    shownColumns_ = columns;
}

void MainWindow::displayChanged() {
    // The points already measured or loaded follow the new mode, in the table as on the scope.
    const int shown = shownColumns_;
    drawGraticule(true);
    document_.convertDisplay(linearSelected());
    replot(shown);
    scope_->markDips();
    keepSetup();
}

void MainWindow::redrawScope() {
    const int shown = shownColumns_;
    drawScope();
    replot(shown);
    scope_->markDips();
}

void MainWindow::zoomView(double pointerMHz, double notches) {
    const scopezoom::Span whole{textformat::readNumber(startText()), textformat::readNumber(endText())};
    const scopezoom::Span zoomed = scopezoom::wheel(zoomedView_.value_or(whole), whole, pointerMHz, notches);
    if (zoomed == whole)
        zoomedView_.reset();
    else
        zoomedView_ = zoomed;
    redrawScope();
}

bool MainWindow::showWholeRange() {
    if (!zoomedView_)
        return false;
    zoomedView_.reset();
    redrawScope();
    return true;
}

void MainWindow::sweepDraggedSpan(double fromMHz, double toMHz) {
    if (measuring())
        return;
    const auto [start, end] = rangeentry::holdingKHz(fromMHz, toMHz);
    if (controls_->setRange(start, end))
        engine_.start();
}

void MainWindow::markerKey(int key) {
    switch (key) {
    case Qt::Key_Left: document_.moveMarker(-1); break;
    case Qt::Key_Right: document_.moveMarker(1); break;
    case Qt::Key_Home: document_.moveMarkerToEnd(false); break;
    case Qt::Key_End: document_.moveMarkerToEnd(true); break;
    default: break;
    }
}

void MainWindow::refreshMarkers() {
    const MarkerSet& markers = document_.markers();
    const auto& points = document_.details().points();
    const SweepData& table = document_.table();
    std::vector<MarkerMark> marks;
    for (const Marker& marker : markers.markers()) {
        // Only where its point has been measured again so far.
        if (const auto index = MarkerSet::measuredPointOf(points, marker))
            marks.push_back({marker.number, marker.frequencyMHz, table[static_cast<int>(*index)].value,
                             markers.selected() == marker.number});
    }
    scope_->decorations().markers = marks;
    const QStringList lines = markertext::table(markers, points);
    // Two columns, so that four markers take two lines, inside the room under the readout line.
    const auto rows = (lines.size() + 1) / 2;
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=0 style=\"white-space:pre\">");
    for (qsizetype row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr><td>") + lines[row].toHtmlEscaped() + QStringLiteral("</td>");
        if (row + rows < lines.size())
            html += QStringLiteral("<td width=24></td><td>") + lines[row + rows].toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    markerTable_->setText(html + QStringLiteral("</table>"));
    const bool resized = lines.size() != markerLines_.size();
    markerLines_ = lines;
    if (!resized)
        return;
    markerTable_->setVisible(!lines.isEmpty());
    layOut();
}

void MainWindow::layOut() {
    QWidget* client = centralWidget();
    // The design's client area: the window's size less the menu bar, and the part of it the scope
    // takes above the frames; below the frames the readout line, then room to spare.
    const int designWidth = px(15360);
    const int designHeight = px(11520) - menuBar()->sizeHint().height();
    const int scopeHeight = px(8760);
    const int readoutBottom = px(10110 + 375);
    const int tableHeight = markerTable_->isHidden() ? 0 : markerTable_->sizeHint().height();
    const int reserve = std::max(designHeight - readoutBottom, tableHeight + 4);
    const double sx = std::max(0.5, client->width() / static_cast<double>(designWidth));
    // Down to the heading line the scope scales; the heading line and all under it keep their height.
    const int scaled = px(8280);
    const double sy = std::max(0.5, (client->height() - (readoutBottom - scaled) - reserve) / static_cast<double>(scaled));
    scope_->scaleTo(sx, sy);
    const int left = qRound(px(960) * sx);
    // The frames keep their size: under the heading line as far below it as the design has them,
    // centred under the scope where the window is wider, never past its left edge.
    const int controlsTop = scope_->heading()->geometry().bottom() + 1 + px(8760) - px(8280) - px(345);
    controls_->move(std::max(0, client->width() / 2 - (designWidth / 2 - px(960))), controlsTop);
    const QRect readout(left, controlsTop + px(10110) - scopeHeight, qRound(px(13440) * sx), px(375));
    readout_->setGeometry(readout);
    markerTable_->setGeometry(readout.left(), readout.bottom() + 1, readout.width(), tableHeight);
    passTime_->move(qRound(px(14040) * sx), qRound(px(840) * sy));
    // The scope's surfaces were cleared if their size changed: drawn again, once there is a
    // graticule to draw (not yet while the window is being built).
    if (viewMenu_ && scope_->drawn())
        redrawScope();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize && scope_)
        layOut();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepAsReference() {
    if (!document_.details().empty())
        document_.addReference(keptSweepName(QTime::currentTime()), document_.details().points());
}

void MainWindow::endSelectionChanged() {
    stopClicked();
    // The heading names a loaded file only over its own range.
    if (!showingLoad_)
        document_.forgetFileName();
    drawGraticule(true);
    keepSetup();
    // A range chosen by the user leaves the loaded file behind, and what its note said.
    if (!showingLoad_ && !document_.note().isEmpty())
        document_.setNote(QString());
}

void MainWindow::rangeTaken(const QString& previousStart, const QString& previousEnd) {
    // A pass under way goes on over its own range, to its end, and is set aside then.
    if (showingLoad_ || measuring())
        return;
    setAside(previousStart, previousEnd);
}

void MainWindow::setAsideIfRangeChanged() {
    if (!passStart_.isEmpty() &&
        (rangeentry::kHzOf(passStart_) != rangeentry::kHzOf(startText()) ||
         rangeentry::kHzOf(passEnd_) != rangeentry::kHzOf(endText()))) {
        const QString start = passStart_;
        const QString end = passEnd_;
        passStart_.clear();
        setAside(start, end);
        drawGraticule(true);
        plotTable();
        scope_->markDips();
    }
}

void MainWindow::setAside(const QString& previousStart, const QString& previousEnd) {
    constexpr std::size_t KeptAtMost = 8;
    if (!document_.details().empty()) {
        SweepDocument::Kept sweep = document_.takeSweep();
        sweep.setup.startText = previousStart;
        sweep.setup.endText = previousEnd;
        setAside_.push_back({rangeentry::kHzOf(previousStart), rangeentry::kHzOf(previousEnd), std::move(sweep)});
        if (setAside_.size() > KeptAtMost)
            setAside_.pop_front();
    }
    const int start = rangeentry::kHzOf(startText());
    const int end = rangeentry::kHzOf(endText());
    for (auto it = setAside_.rbegin(); it != setAside_.rend(); ++it) {
        if (it->startKHz != start || it->endKHz != end)
            continue;
        SweepDocument::Kept sweep = std::move(it->sweep);
        setAside_.erase(std::next(it).base());
        const bool linear = sweep.setup.linear;
        document_.putBack(std::move(sweep));
        if (linear != linearSelected())
            document_.convertDisplay(linearSelected());
        keepSetup();
        plotTable();
        scope_->markDips();
        break;
    }
}

void MainWindow::requestExit() {
    if (ending_ || unsaved_->mayReplace(QStringLiteral("quit"), true))
        emit exitRequested();
}

void MainWindow::stopClicked() {
    sweepStopped_ = true;
    showStopButton(false);
}


void MainWindow::drawGraticule(bool showHeading) {
    zoomedView_.reset();
    drawScope();
    heading_ = scope_->geometry().heading();
    if (!document_.fileName().isEmpty())
        heading_ += QStringLiteral(" — ") + document_.fileName();
    if (showHeading)
        scope_->heading()->setText(heading_);
}

void MainWindow::drawScope() {
    const double start = zoomedView_ ? zoomedView_->startMHz : textformat::readNumber(startText());
    const double end = zoomedView_ ? zoomedView_->endMHz : textformat::readNumber(endText());
    const ScopeGeometry geometry(start, end, linearSelected(), formWidth_ * TwipsPerPixel);
    viewMenu_->prepareRange(geometry.startMHz(), geometry.endMHz());
    scope_->setZoomed(zoomedView_.has_value());
    scope_->draw(geometry);
    shownColumns_ = 0;
}

float MainWindow::freqStep() const { return controls_->stepMHz(); }
int MainWindow::readingsPerPoint() const { return settings_.readingsPerPoint(); }
QString MainWindow::startText() const { return controls_->startText(); }
QString MainWindow::endText() const { return controls_->endText(); }
bool MainWindow::repeatChecked() const { return controls_->repeatChecked(); }
bool MainWindow::linearSelected() const { return controls_->linearSelected(); }

void MainWindow::replaceSweepData() {
    // The range this pass measures, whatever the lists show by its end.
    passStart_ = startText();
    passEnd_ = endText();
    const bool named = !document_.fileName().isEmpty();
    document_.replace();
    // The heading no longer names the file that this sweep replaces.
    if (named) {
        heading_ = scope_->geometry().heading();
        scope_->heading()->setText(heading_);
    }
}

void MainWindow::showStopButton(bool stopShown) {
    controls_->showStopButton(stopShown);
}

void MainWindow::setFileEntriesEnabled(bool enabled) {
    menuFileLoad_->setEnabled(enabled);
    menuFileSave_->setEnabled(enabled);
    fileEntriesEnabled_ = enabled;
    updateExportEntries();
}

void MainWindow::updateExportEntries() {
    // The exports need points; none of the three runs while a pass does.
    const bool points = !document_.details().empty();
    menuExportCsv_->setEnabled(fileEntriesEnabled_ && points);
    menuExportImage_->setEnabled(fileEntriesEnabled_ && points);
    menuAnalysis_->setEnabled(fileEntriesEnabled_);
    viewMenu_->keepEntry()->setEnabled(fileEntriesEnabled_ && points);
}

void MainWindow::passCompleted() {
    document_.pointsSettled();
    // The report names the lowest SWR where the analysis and Marker on Lowest SWR have it
    // (Analysis::lowestSwr), not the pass's first lowest reading.
    const sweepanalysis::Analysis& analysis = document_.analysis();
    if (analysis.lowestSwr)
        setReport(sweepplan::reportText(heading_, *analysis.lowestSwr, analysis.lowestFrequencyMHz));
    if (!search_.running() && !bandSweep_.running())
        setAsideIfRangeChanged();
}

void MainWindow::passCutShort() {
    document_.pointsSettled();
    if (!search_.running() && !bandSweep_.running())
        setAsideIfRangeChanged();
}

void MainWindow::storeDetails(int column, const PointDetails& details) {
    document_.storePoint(column, details);
    shownColumns_ = column + 1;
}

void MainWindow::startSweep() {
    if (!controls_->commitTyped())
        return;
    passStart_.clear();
    engine_.start();
}

void MainWindow::findResonances() {
    if (measuring() || !controls_->commitTyped())
        return;
    if (!unsaved_->mayReplace(QStringLiteral("find resonances")))
        return;
    passStart_.clear();
    const bool completed = search_.run();
    if (ending_)
        return;
    setAsideIfRangeChanged();
    // Drawn afresh from the table: every fine point (a redraw during the search showed only the
    // coarse ones) and the dips marked once, not over those of the coarse pass.
    redrawScope();
    // Ended normally, the search shows its dips in the analysis window, opened or refreshed.
    if (completed)
        emit analysisRequested();
}

void MainWindow::bandReport() {
    if (measuring())
        return;
    controls_->discardTyped();
    const auto bands =
        bandsweep::chosenBands(bandplan::regionFromNumber(settings_.bandPlanRegion()), settings_.bandReportBands());
    if (bands.empty() || !analyser_.portReady() || !unsaved_->mayReplace(QStringLiteral("make a band report")))
        return;
    // A range that holds every band, in whole MHz, so that the bands' points stand where they are.
    {
        const QScopedValueRollback asked(askedAlready_, true);
        controls_->setRange(static_cast<int>(std::floor(bands.front().lowMHz)) * 1000,
                            static_cast<int>(std::ceil(bands.back().highMHz)) * 1000);
    }
    // Set by the pass at its first point: a pass that measures nothing sets nothing aside.
    passStart_.clear();
    bandSweep_.run(bandsweep::plan(bands));
    if (ending_)
        return;
    setAsideIfRangeChanged();
    redrawScope();
    emit bandReportRequested();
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

void MainWindow::updateReadout() {
    if (!pointerMHz_) {
        readout_->setText(!progress_.isEmpty()        ? progress_
                          : !document_.note().isEmpty() ? document_.note()
                                                        : connectionNotice_);
        return;
    }
    const auto& points = document_.details().points();
    const auto nearest = shownColumns_ > 0 ? pointreadout::nearest(points, *pointerMHz_) : std::nullopt;
    readout_->setText(nearest ? pointreadout::text(points[*nearest]) : pointreadout::frequencyText(*pointerMHz_));
}


float MainWindow::pointRadius() const { return scope_->geometry().pointRadius(); }

void MainWindow::plotPoint(float frequencyMHz, float value, float radius) { scope_->plotPoint(frequencyMHz, value, radius); }

void MainWindow::setReport(const QString& text) { scope_->heading()->setText(text); }
void MainWindow::setPassTime(const QString& text) { passTime_->setText(text); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the owner does the ending.
    event->ignore();
    requestExit();
}

