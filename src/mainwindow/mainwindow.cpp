#include "mainwindow/mainwindow.h"

#include "link/analysersession.h"
#include "mainwindow/controlplacement.h"
#include "mainwindow/exportcommands.h"
#include "mainwindow/mainlayout.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/markertable.h"
#include "mainwindow/plotgestures.h"
#include "mainwindow/rangecommands.h"
#include "mainwindow/readoutline.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcommands.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "mainwindow/tunecommands.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindow/viewmenu.h"
#include "numbertext/textformat.h"
#include "settings/appsettings.h"
#include "sweepdata/rangeentry.h"
#include "ui/drawing/uifonts.h"
#include "ui/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTime>

MainWindow::MainWindow(AnalyserSession& analyser, AppSettings& settings, SweepDocument& document,
                       QWidget* parent)
    : QMainWindow(parent), analyser_(analyser), settings_(settings), document_(document),
      engine_(analyser, document),
      unsaved_(std::make_unique<UnsavedQuestion>(document_, settings_, nullptr,
                                                 UnsavedQuestion::messageBox(this))) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    buildMenus();
    buildControls();
    viewMenu_ = new ViewMenu(menus_->view, *scope_, settings_, document_);
    menus_->addMarkerEntries();
    // The plot takes the keys then, so that the arrows move the marker just placed.
    connect(menus_->markLowest, &QAction::triggered, this, [this] {
        document_.markLowestSwr();
        scope_->plot()->setFocus();
    });
    connect(menus_->clearMarkers, &QAction::triggered, &document_, &SweepDocument::clearMarkers);
    rangeCommands_ = new RangeCommands(menus_->sweep, *controls_, settings_,
                                       [this] { return scopeView_->showWholeRange(); });
    menus_->addAveraging(settings_);
    menus_->addFeedline(settings_, this);
    connect(menus_, &MainMenus::averagingChosen, this,
            [this](int readings) { engine_.setStepAndAveraging(controls_->stepMHz(), readings); });
    connect(viewMenu_, &ViewMenu::redrawRequested, scopeView_, &ScopeView::redraw);
    connect(viewMenu_, &ViewMenu::keepRequested, this, &MainWindow::keepAsReference);
    connect(viewMenu_, &ViewMenu::loadReferenceRequested, this,
            &MainWindow::loadReferenceRequested);
    connect(scopeView_, &ScopeView::rangeDrawn, viewMenu_, &ViewMenu::prepareRange);
    connectSwrScale();
    tune_ =
        new TuneCommands({analyser_, engine_, document_, settings_, *controls_, *commands_}, this);
    tune_->addToneEntries(menus_->view);
    connect(menus_->tune, &QAction::triggered, this, &MainWindow::tune);
    connect(&document_, &SweepDocument::changed, this, &MainWindow::documentChanged);
    connectEngine();
    setUpView();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectSwrScale() {
    scopeView_->setSwrScale(viewMenu_->swrScale());
    connect(viewMenu_, &ViewMenu::swrScaleChosen, this, [this](swrscale::Choice choice) {
        scopeView_->setSwrScale(choice);
        scopeView_->redraw();
    });
    connect(viewMenu_, &ViewMenu::displayModeChosen, this, [this](bool linear) {
        if (controls_->linearSelected() != linear) {
            controls_->selectDisplay(linear);
            return;
        }
        scopeView_->setSwrScale(swrscale::Choice::DisplayMode);
        scopeView_->redraw();
    });
    connect(controls_, &SweepControls::displayChanged, viewMenu_, &ViewMenu::followDisplayMode);
}

void MainWindow::buildMenus() {
    menus_ = new MainMenus(menuBar());
    connect(menus_->load, &QAction::triggered, this, [this] {
        if (unsaved_->mayReplace(QStringLiteral("load another sweep")))
            emit loadRequested();
    });
    // They act on the sweep on screen: what is typed in a range list and not yet taken is
    // dropped, and the lists show the sweep's range again.
    const auto onScreen = [this](void (MainWindow::*signal)()) {
        return [this, signal] {
            controls_->discardTyped();
            emit(this->*signal)();
        };
    };
    connect(menus_->save, &QAction::triggered, this, onScreen(&MainWindow::saveRequested));
    connect(menus_->exportCsv, &QAction::triggered, this,
            onScreen(&MainWindow::exportCsvRequested));
    connect(menus_->exportImage, &QAction::triggered, this,
            onScreen(&MainWindow::exportImageRequested));
    connect(menus_->analysis, &QAction::triggered, this, &MainWindow::analysisRequested);
    connect(menus_->stubLengths, &QAction::triggered, this,
            [this] { emit modeRequested(Mode::StubLengths); });
    connect(menus_->exit, &QAction::triggered, this, &MainWindow::requestExit);
    connect(menus_->start, &QAction::triggered, this, &MainWindow::startSweep);
    connect(menus_->stopNow, &QAction::triggered, &engine_, &SweepEngine::stopNow);
    connect(menus_->findResonances, &QAction::triggered, this, &MainWindow::findResonances);
    connect(menus_->bandReport, &QAction::triggered, this, &MainWindow::bandReport);
    connect(menus_->diagnostic, &QAction::triggered, this,
            [this] { emit modeRequested(Mode::Diagnostic); });
    connect(menus_->calibrate, &QAction::triggered, this,
            [this] { emit modeRequested(Mode::Calibration); });
    connect(menus_->choosePort, &QAction::triggered, this, &MainWindow::choosePortRequested);
    connect(menus_->reconnect, &QAction::triggered, this, &MainWindow::reconnectRequested);
    connect(menus_->about, &QAction::triggered, this, &MainWindow::aboutRequested);
}

void MainWindow::setReconnectEnabled(bool enabled) {
    menus_->reconnect->setEnabled(enabled);
}
void MainWindow::setChoosePortEnabled(bool enabled) {
    menus_->choosePort->setEnabled(enabled);
}
void MainWindow::setConnectionNotice(const QString& text) {
    readout_->setConnectionNotice(text);
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    scope_ = new ScopePanel(client);
    scopeView_ = new ScopeView(*scope_, document_, engine_, this);
    const QFont bold12 = sansFont(12, true);
    passTime_ =
        controlplacement::label(client, QStringLiteral("PassTime"), QStringLiteral("Sweep Timer"),
                                mainlayout::PassTime.pixels(), bold12);
    passTime_->hide();
    // The free band under the three frames, across the window.
    readout_ = new ReadoutLine(client, document_, engine_);
    controlplacement::style(readout_, QStringLiteral("ReadoutLine"), mainlayout::Readout.pixels(),
                            bold12);
    markerTable_ = new MarkerTable(client, document_);
    connect(markerTable_, &MarkerTable::resized, this, &MainWindow::layOut);
    client->installEventFilter(this);
    connectPlot();

    controls_ = new SweepControls(client);
    commands_ = new SweepCommands(
        {analyser_, engine_, document_, settings_, *controls_, *scopeView_, *unsaved_, *passTime_},
        this);
    connect(commands_, &SweepCommands::analysisRequested, this, &MainWindow::analysisRequested);
    connect(commands_, &SweepCommands::bandReportRequested, this, &MainWindow::bandReportRequested);
    commands_->restoreSetup();
    connect(controls_, &SweepControls::displayChanged, commands_, &SweepCommands::displayChanged);
    connect(controls_, &SweepControls::stepChanged, this, [this] {
        commands_->keepSetup();
        engine_.setStepAndAveraging(controls_->stepMHz(), settings_.readingsPerPoint());
    });
    connect(controls_, &SweepControls::endSelectionChanged, commands_,
            &SweepCommands::endSelectionChanged);
    connect(controls_, &SweepControls::rangeChanged, this,
            [this](const QString& start, const QString& end) {
                // A pass under way goes on over its own range, to its end, and is set aside then.
                if (!commands_->followingLoad() && !measuring())
                    commands_->setAside(start, end);
            });
    controls_->setRangeGuard([this] {
        // The band report's range holds its bands: it stays until the report is made.
        if (commands_->holdsRange())
            return false;
        return commands_->followingLoad() || commands_->askedAlready() || measuring() ||
               unsaved_->mayReplace(QStringLiteral("change the range"));
    });
    connect(controls_, &SweepControls::startRequested, this, &MainWindow::startSweep);
    connect(controls_, &SweepControls::stopRequested, &engine_, &SweepEngine::stop);
}

void MainWindow::connectPlot() {
    DrawingSurface* plot = scope_->plot();
    connect(plot, &DrawingSurface::hovered, this,
            [this](QPointF p) { readout_->pointerAt(p.x(), scopeView_->shownPoints()); });
    connect(plot, &DrawingSurface::left, this, [this] { readout_->pointerAt(std::nullopt, 0); });
    plot->setMouseTracking(true);
    auto* gestures = new PlotGestures(plot);
    connect(gestures, &PlotGestures::clicked, this, [this](double mhz) {
        markersBeforeClick_ = document_.markers();
        sinceClick_.start();
        document_.placeMarker(mhz);
    });
    // A double-click's first click placed a marker, and may have replaced the oldest: the
    // markers go back to what they were before it.
    connect(gestures, &PlotGestures::doubleClicked, this, [this] {
        if (markersBeforeClick_ && sinceClick_.isValid() &&
            sinceClick_.elapsed() <= QApplication::doubleClickInterval())
            document_.setMarkers(*markersBeforeClick_);
        markersBeforeClick_.reset();
        scopeView_->showWholeRange();
    });
    connect(gestures, &PlotGestures::rightClicked, this, [this](double mhz, double reach) {
        if (const auto number = document_.markers().near(mhz, reach))
            document_.removeMarker(*number);
    });
    connect(gestures, &PlotGestures::spanDragged, this, &MainWindow::sweepDraggedSpan);
    connect(gestures, &PlotGestures::wheeled, scopeView_, &ScopeView::zoom);
    connect(gestures, &PlotGestures::keyPressed, this, &MainWindow::markerKey);
}

void MainWindow::connectEngine() {
    connect(&engine_, &SweepEngine::runningChanged, this,
            [this](bool running) { setFileEntriesEnabled(!running); });
    connect(&engine_, &SweepEngine::repeatingChanged, controls_, &SweepControls::showStopButton);
    connect(&engine_, &SweepEngine::stopNowAvailable, menus_->stopNow, &QAction::setEnabled);
}

void MainWindow::setUpView() {
    sizeMainWindow(*this);
    // The client area takes its size now, not only once the window is shown.
    layout()->activate();
    layOut();
    // The scale follows the form's own width, which stays the same when a small screen makes the
    // window narrower and its contents scroll.
    scopeView_->setFormWidth(px(mainlayout::WindowWidth));
    scope_->alignTitles();
    // The lists have their first range: the graticule for it, as every change of the end draws.
    commands_->endSelectionChanged();
    menus_->save->setEnabled(false);
    updateExportEntries();
}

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
        commands_->showLoadedSetup();
    if (what & SweepDocument::Change::Points)
        updateExportEntries();
}

void MainWindow::sweepDraggedSpan(double fromMHz, double toMHz) {
    const auto [start, end] = rangeentry::holdingKHz(fromMHz, toMHz);
    commands_->sweepRange(start, end);
}

void MainWindow::markerKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        document_.moveMarker(-1);
        break;
    case Qt::Key_Right:
        document_.moveMarker(1);
        break;
    case Qt::Key_Home:
        document_.moveMarkerToEnd(false);
        break;
    case Qt::Key_End:
        document_.moveMarkerToEnd(true);
        break;
    default:
        break;
    }
}

void MainWindow::layOut() {
    using namespace mainlayout;
    QWidget* client = centralWidget();
    // The design's client area: the window's size less the menu bar, and the part of it the scope
    // takes above the frames; below the frames the readout line, then room to spare.
    const int designWidth = px(WindowWidth);
    const int designHeight = px(WindowHeight) - menuBar()->sizeHint().height();
    const int readoutBottom = px(Readout.bottom());
    const int tableHeight = markerTable_->isHidden() ? 0 : markerTable_->sizeHint().height();
    const int reserve = std::max(designHeight - readoutBottom, tableHeight + 4);
    const double sx = std::max(0.5, client->width() / static_cast<double>(designWidth));
    // Down to the heading line the scope scales; the heading line and all under it keep their
    // height.
    const int scaled = px(ScaledHeight);
    const double sy = std::max(0.5, (client->height() - (readoutBottom - scaled) - reserve) /
                                        static_cast<double>(scaled));
    scope_->scaleTo(sx, sy);
    // The frames keep their size: under the heading line as far below it as the design has them,
    // centred under the scope where the window is wider, never past its left edge.
    const int controlsTop = scope_->heading()->geometry().bottom() + 1 + px(ScopeHeight) -
                            px(ScaledHeight) - px(FramesRaise);
    controls_->move(std::max(0, client->width() / 2 - (designWidth / 2 - px(ScopeLeft))),
                    controlsTop);
    const QRect readout(qRound(px(Readout.left) * sx),
                        controlsTop + px(Readout.top) - px(ScopeHeight),
                        qRound(px(Readout.width) * sx), px(Readout.height));
    readout_->setGeometry(readout);
    markerTable_->setGeometry(readout.left(), readout.bottom() + 1, readout.width(), tableHeight);
    passTime_->move(qRound(px(PassTime.left) * sx), qRound(px(PassTime.top) * sy));
    // The scope's surfaces were cleared if their size changed: drawn again, once there is a
    // graticule to draw (not yet while the window is being built).
    if (viewMenu_)
        scopeView_->redraw();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize && scope_)
        layOut();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepAsReference() {
    if (!document_.details().empty())
        document_.addReference(keptSweepName(QTime::currentTime()), document_.points());
}

void MainWindow::requestExit() {
    if (analyser_.quitting() || unsaved_->mayReplace(QStringLiteral("quit"), true))
        emit exitRequested();
}

void MainWindow::setFileEntriesEnabled(bool enabled) {
    menus_->load->setEnabled(enabled);
    menus_->save->setEnabled(enabled);
    fileEntriesEnabled_ = enabled;
    updateExportEntries();
}

void MainWindow::updateExportEntries() {
    // The exports need points; none of the three runs while a pass does.
    const bool points = !document_.details().empty();
    menus_->exportCsv->setEnabled(fileEntriesEnabled_ && points);
    menus_->exportImage->setEnabled(fileEntriesEnabled_ && points);
    menus_->analysis->setEnabled(fileEntriesEnabled_);
    viewMenu_->keepEntry()->setEnabled(fileEntriesEnabled_ && points);
}

void MainWindow::startSweep() {
    commands_->startSweep();
}

void MainWindow::findResonances() {
    commands_->findResonances();
}

void MainWindow::bandReport() {
    commands_->bandReport();
}

void MainWindow::tune() {
    tune_->tune();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the owner does the ending.
    event->ignore();
    requestExit();
}
