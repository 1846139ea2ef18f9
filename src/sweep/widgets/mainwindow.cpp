#include "mainwindow.h"

#include "exportcommands.h"
#include "pointreadout.h"
#include "quendral.h"
#include "resonancesearch.h"
#include "scopegeometry.h"
#include "scopepanel.h"
#include "sweepfilecommands.h"
#include "textformat.h"
#include "twips.h"
#include "uifonts.h"
#include "viewmenu.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

namespace {
constexpr int StartEntries = 60;
constexpr int TopFrequency = 60;
const QColor FrameCaption(128, 0, 0);

template <typename W> W* placed(W* widget, const QString& name, QRect twipsGeometry) {
    widget->setObjectName(name);
    widget->setGeometry(twipsGeometry);
    return widget;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* box = placed(new QGroupBox(caption, parent), name, geometry);
    box->setFont(sansFont(12, true));
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(160,160,160); margin-top: 0.6em; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 6px; color: rgb(%1,%2,%3); }")
                           .arg(FrameCaption.red())
                           .arg(FrameCaption.green())
                           .arg(FrameCaption.blue()));
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QRect geometry, const QFont& font,
              QColor colour = Qt::black) {
    auto* l = placed(new QLabel(caption, parent), name, geometry);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

QString twoDigits(int value) { return textformat::formatPattern(value, u"@@"); }
} // namespace

MainWindow::MainWindow(Quendral& module, AppSettings& settings, SweepDocument& document, QWidget* parent)
    : QMainWindow(parent), module_(module), settings_(settings), document_(document), engine_(module, *this),
      search_(module, *this, engine_) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildControls();
    viewMenu_ = new ViewMenu(view_, *scope_, settings_, document_, [this] { redrawScope(); });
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
    passTime_->hide();
    // The free band under the three frames, across the window.
    readout_ = label(client, QStringLiteral("ReadoutLine"), QString(),
                     twipsRect(960, 10110, 13440, 375), bold12);
    connect(scope_->plot(), &DrawingSurface::hovered, this,
            [this](QPointF p) { pointerOverPlot(p.x()); });
    connect(scope_->plot(), &DrawingSurface::left, this, [this] { pointerOverPlot(std::nullopt); });
    scope_->plot()->setMouseTracking(true);

    QGroupBox* frame2 = frame(client, QStringLiteral("DisplayModeFrame"), QStringLiteral("Display Mode"), twipsRect(960, 8760, 2565, 1245));
    displayOption_[0] = placed(new QRadioButton(QStringLiteral("Linear"), frame2), QStringLiteral("DisplayOption_0"),
                               twipsRect(180, 480, 1125, 390));
    displayOption_[1] = placed(new QRadioButton(QStringLiteral("Logarithmic"), frame2),
                               QStringLiteral("DisplayOption_1"), twipsRect(180, 840, 1755, 330));
    displayOption_[1]->setChecked(true);
    for (QRadioButton* option : displayOption_)
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                displayChanged();
        });

    QGroupBox* frame3 =
        frame(client, QStringLiteral("StepFrame"), QStringLiteral("Frequency Increment"), twipsRect(3720, 8760, 4395, 1245));
    struct Step {
        const char* caption;
        QRect place;
    };
    const Step steps[6] = {{"Auto", twipsRect(150, 390, 1125, 390)},     {"1 KHz", twipsRect(1530, 390, 1155, 330)},
                           {"5 KHz", twipsRect(2940, 390, 1215, 330)},   {"10 KHz", twipsRect(150, 870, 1275, 330)},
                           {"50 KHz", twipsRect(1530, 870, 1275, 330)}, {"100 KHz", twipsRect(2940, 870, 1365, 330)}};
    for (int i = 0; i < 6; ++i) {
        stepOption_[i] = placed(new QRadioButton(QString::fromLatin1(steps[i].caption), frame3),
                                     QStringLiteral("StepOption_%1").arg(i), steps[i].place);
        connect(stepOption_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                stepChosen(i);
        });
    }

    sweepControlFrame_ = frame(client, QStringLiteral("SweepControlFrame"), QStringLiteral("Sweep control"), twipsRect(8280, 8760, 4875, 1245));
    sweepControlFrame_->installEventFilter(this);
    label(sweepControlFrame_, QStringLiteral("StartLabel"), QStringLiteral("Start"), twipsRect(180, 420, 675, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("StartUnit"), QStringLiteral("MHz"), twipsRect(1590, 420, 555, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("EndLabel"), QStringLiteral("End"), twipsRect(180, 870, 615, 285), bold12);
    label(sweepControlFrame_, QStringLiteral("EndUnit"), QStringLiteral("MHz"), twipsRect(1590, 870, 525, 285), bold12);
    startList_ = placed(new QComboBox(sweepControlFrame_), QStringLiteral("StartList"), twipsRect(900, 360, 645, 375));
    endList_ = placed(new QComboBox(sweepControlFrame_), QStringLiteral("EndList"), twipsRect(900, 810, 645, 375));
    for (QComboBox* combo : {startList_, endList_}) {
        combo->setFont(bold12);
        combo->setEditable(false);
        combo->setMaxVisibleItems(20);
    }
    connect(startList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            refillEndList();
    });
    connect(endList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            endSelectionChanged();
    });
    repeatBox_ = placed(new QCheckBox(QStringLiteral("Repeat"), sweepControlFrame_), QStringLiteral("RepeatBox"),
                         twipsRect(2790, 360, 1245, 255));
    startButton_ = placed(new QPushButton(QStringLiteral("Start Sweep"), sweepControlFrame_), QStringLiteral("StartButton"),
                          twipsRect(2820, 810, 1695, 375));
    stopButton_ = placed(new QPushButton(QStringLiteral("Stop Sweep"), sweepControlFrame_), QStringLiteral("StopButton"),
                         twipsRect(3000, 0, 1695, 375));
    connect(startButton_, &QPushButton::clicked, this, [this] { engine_.start(); });
    connect(stopButton_, &QPushButton::clicked, this, &MainWindow::stopClicked);
    for (QWidget* w : sweepControlFrame_->findChildren<QWidget*>())
        w->setFont(bold12);
    for (QWidget* w : frame2->findChildren<QWidget*>())
        w->setFont(bold12);
    for (QWidget* w : frame3->findChildren<QWidget*>())
        w->setFont(bold12);
}

void MainWindow::load() {
    sizeMainWindow(*this);
    // The scale follows the form's own width, which stays the same when a small screen makes the
    // window narrower and its contents scroll.
    formWidth_ = width();
    scope_->alignTitles();
    fillStartList();
    startList_->setCurrentIndex(1);
    selectEndText(QStringLiteral("30"));
    refillEndList();
    stopButton_->setGeometry(startButton_->geometry());
    stopButton_->hide();
    sweepStopped_ = true;
    menuFileSave_->setEnabled(false);
    updateExportEntries();
    stepOption_[1]->setChecked(true);
    stepOption_[0]->setChecked(true);
    keepSetup();
}

void MainWindow::fillStartList() {
    const QSignalBlocker blocker(startList_);
    startList_->clear();
    for (int i = 0; i < StartEntries; ++i)
        startList_->addItem(twoDigits(i));
    startList_->setCurrentIndex(-1);
}

namespace {
int trimmedMatch(const QComboBox* list, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).trimmed() == wanted)
            return i;
    return -1;
}
} // namespace

void MainWindow::selectDisplay(bool linear) { displayOption_[linear ? 0 : 1]->setChecked(true); }

bool MainWindow::selectStartText(const QString& text) {
    const int index = trimmedMatch(startList_, text);
    if (index < 0)
        return false;
    startList_->setCurrentIndex(index);
    return true;
}

bool MainWindow::selectEndText(const QString& text) {
    const int index = trimmedMatch(endList_, text);
    if (index < 0)
        return false;
    endList_->setCurrentIndex(index);
    return true;
}

void MainWindow::attach(SweepFileCommands& files) {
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
}

void MainWindow::showLoadedSetup() {
    // The lists follow the file; the table, already the file's, is not converted.
    const SweepDocument::Setup setup = document_.setup();
    {
        const QSignalBlocker linear(displayOption_[0]);
        const QSignalBlocker logarithmic(displayOption_[1]);
        selectDisplay(setup.linear);
    }
    const bool startOffered = selectStartText(setup.startText);
    const bool endOffered = selectEndText(setup.endText);
    drawGraticule(true);
    plotTable();
    scope_->markDips();
    keepSetup();
    document_.setNote(SweepFileCommands::loadNote(setup.startText, setup.endText, startOffered && endOffered,
                                                  startText(), endText(), document_.linesLeftOut()));
}

void MainWindow::keepSetup() { document_.setSetup({linearSelected(), startText(), endText()}); }

void MainWindow::plotTable() {
    const float radius = pointRadius();
    const SweepData& table = document_.table();
    int n = 0;
    for (; n < SweepData::Columns && table[n].frequencyMHz != 0; ++n)
        scope_->plotPoint(table[n].frequencyMHz, table[n].value, radius);
    shownColumns_ = n;
}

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
    document_.convertDisplay(linearSelected());
    replot(shown);
    scope_->markDips();
}

void MainWindow::redrawScope() {
    const int shown = shownColumns_;
    drawGraticule(false);
    replot(shown);
    scope_->markDips();
}

void MainWindow::keepAsReference() {
    if (!document_.details().empty())
        document_.addReference(keptSweepName(QTime::currentTime()), document_.details().points());
}


void MainWindow::refillEndList() {
    const double remembered = endList_->currentIndex() >= 0 ? textformat::readNumber(endList_->currentText()) : 0;
    const int start = static_cast<int>(textformat::readNumber(startList_->currentText()));
    {
        const QSignalBlocker blocker(endList_);
        endList_->clear();
        for (int i = start + 1; i <= TopFrequency; ++i)
            endList_->addItem(twoDigits(i));
        endList_->setCurrentIndex(-1);
    }
    endList_->setCurrentIndex(0);
    for (int i = 0; i < endList_->count(); ++i)
        if (textformat::readNumber(endList_->itemText(i)) == remembered)
            endList_->setCurrentIndex(i);
}

void MainWindow::resetRange() {
    fillStartList();
    startList_->setCurrentIndex(1);
    selectEndText(QStringLiteral("30"));
    refillEndList();
}

void MainWindow::endSelectionChanged() {
    stopClicked();
    drawGraticule(true);
    keepSetup();
}

void MainWindow::stopClicked() {
    sweepStopped_ = true;
    showStopButton(false);
}

void MainWindow::stepChosen(int index) {
    stepMHz_ = static_cast<float>(textformat::readNumber(stepOption_[index]->text()) / 1000);
}

void MainWindow::drawGraticule(bool showHeading) {
    const ScopeGeometry geometry(textformat::readNumber(startList_->currentText()),
                                 textformat::readNumber(endList_->currentText()), linearSelected(),
                                 formWidth_ * TwipsPerPixel);
    viewMenu_->prepareRange(geometry.startMHz(), geometry.endMHz());
    scope_->draw(geometry);
    shownColumns_ = 0;
    heading_ = geometry.heading();
    if (showHeading)
        scope_->heading()->setText(heading_);
}

QString MainWindow::startText() const { return startList_->currentText(); }
QString MainWindow::endText() const { return endList_->currentText(); }
bool MainWindow::repeatChecked() const { return repeatBox_->isChecked(); }
bool MainWindow::linearSelected() const { return displayOption_[0]->isChecked(); }

void MainWindow::replaceSweepData() { document_.replace(); }

void MainWindow::showStopButton(bool stopShown) {
    stopButton_->setVisible(stopShown);
    startButton_->setVisible(!stopShown);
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

void MainWindow::passCompleted() { document_.pointsSettled(); }

void MainWindow::passCutShort() { document_.pointsSettled(); }

void MainWindow::storeDetails(int column, const PointDetails& details) {
    document_.storePoint(column, details);
    shownColumns_ = column + 1;
}

void MainWindow::findResonances() {
    if (measuring())
        return;
    const bool completed = search_.run();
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

void MainWindow::updateReadout() {
    if (!pointerMHz_) {
        readout_->setText(progress_.isEmpty() ? document_.note() : progress_);
        return;
    }
    const auto& points = document_.details().points();
    const auto nearest = shownColumns_ > 0 ? pointreadout::nearest(points, *pointerMHz_) : std::nullopt;
    readout_->setText(nearest ? pointreadout::text(points[*nearest]) : pointreadout::frequencyText(*pointerMHz_));
}

void MainWindow::deriveDetailsFromTable(bool linear) {
    document_.setDetails(SweepDetails::fromStored(document_.table(), linear));
}

float MainWindow::pointRadius() const { return scope_->geometry().pointRadius(); }

void MainWindow::plotPoint(float frequencyMHz, float value, float radius) { scope_->plotPoint(frequencyMHz, value, radius); }

void MainWindow::setReport(const QString& text) { scope_->heading()->setText(text); }
void MainWindow::setPassTime(const QString& text) { passTime_->setText(text); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the owner does the ending.
    event->ignore();
    emit exitRequested();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the frame's free area resets the range, not its labels or controls.
    if (watched == sweepControlFrame_ && event->type() == QEvent::MouseButtonDblClick &&
        !sweepControlFrame_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        resetRange();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
