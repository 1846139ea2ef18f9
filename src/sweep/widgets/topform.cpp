/*
 * Builds a sweep window that owns its data and keeps lists, scope and menus in step with it.
 * sweepData_ holds the values as plotted in the current display mode, details_ the measured points
 * from which those values can be worked out again, and both are filled column by column during a
 * pass. Changing the start refills the end list, and a change of end stops the sweep and redraws
 * the graticule. initscope() wipes the plot and resets shownColumns_, so code that wants its
 * points back saves the count first, replots and then marks the dips.
 */
#include "topform.h"

#include "displayconversion.h"
#include "pointreadout.h"
#include "quendral.h"
#include "resonancesearch.h"
#include "scopegeometry.h"
#include "scopepanel.h"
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
// The start list runs from 0 to 59 and the end list up to 60, so even the highest start leaves one
// end to choose. LoadCombo2() relies on the end list never being empty.
constexpr int StartEntries = 60;
constexpr int TopFrequency = 60;
const QColor FrameCaption(128, 0, 0);

// Hands the widget back with its own type, so creating, naming and placing it fit into one
// expression. The rectangle has already been converted to pixels.
template <typename W> W* placed(W* widget, const QString& name, QRect twipsGeometry) {
    widget->setObjectName(name);
    widget->setGeometry(twipsGeometry);
    return widget;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* box = placed(new QGroupBox(caption, parent), name, geometry);
    box->setFont(sansFont(12, true));
    // The selector names QGroupBox, so the border and caption colour do not spread to the buttons
    // and lists inside. The three arguments make the caption rgb(128,0,0).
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

// The View menu and the scope must exist before ViewMenu is made, and ViewMenu before load(),
// because the first list selection made there already runs initscope(), which uses viewMenu_.
TopForm::TopForm(Quendral& module, AppSettings& settings, QWidget* parent)
    : QMainWindow(parent), module_(module), settings_(settings), engine_(module, *this), search_(module, *this, engine_),
      sweepData_(std::make_unique<SweepData>()) {
    setObjectName(QStringLiteral("TopForm"));
    // These flags replace the defaults entirely; the maximise button is missing because it is not
    // listed.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildControls();
    viewMenu_ = new ViewMenu(view_, *scope_, settings_, [this] { redrawScope(); });
    connect(viewMenu_, &ViewMenu::keepRequested, this, &TopForm::keepAsReference);
    connect(viewMenu_, &ViewMenu::loadReferenceRequested, this, &TopForm::loadReferenceRequested);
    load();
}

TopForm::~TopForm() = default;

void TopForm::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Menu_File"));
    menuFileLoad_ = file->addAction(QStringLiteral("&Load sweep file"), this, &TopForm::loadRequested);
    menuFileLoad_->setObjectName(QStringLiteral("Menu_FileLoad"));
    // The desktop's usual keys, shown in the menu beside the entries' own access keys.
    menuFileLoad_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menuFileSave_ = file->addAction(QStringLiteral("&Save sweep file"), this, &TopForm::saveRequested);
    menuFileSave_->setObjectName(QStringLiteral("Menu_FileSave"));
    menuFileSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuExportCsv_ = file->addAction(QStringLiteral("&Export CSV..."), this, &TopForm::exportCsvRequested);
    menuExportCsv_->setObjectName(QStringLiteral("Menu_ExportCsv"));
    menuExportImage_ = file->addAction(QStringLiteral("Export &Image..."), this, &TopForm::exportImageRequested);
    menuExportImage_->setObjectName(QStringLiteral("Menu_ExportImage"));
    menuAnalysis_ = file->addAction(QStringLiteral("Sweep &Analysis..."), this, &TopForm::analysisRequested);
    menuAnalysis_->setObjectName(QStringLiteral("Menu_Analysis"));
    file->addSeparator()->setObjectName(QStringLiteral("sep1"));
    file->addAction(QStringLiteral("Stu&b Lengths"), this, [this] { emit modeRequested(Mode::StubLengths); })
        ->setObjectName(QStringLiteral("Menu_StubLengths"));
    file->addSeparator()->setObjectName(QStringLiteral("sep2"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &TopForm::exitRequested);
    exit->setObjectName(QStringLiteral("Menu_Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    sweepMenu_ = menuBar()->addMenu(QStringLiteral("&Sweep"));
    sweepMenu_->setObjectName(QStringLiteral("Menu_Sweep"));
    QAction* start =
        sweepMenu_->addAction(QStringLiteral("&Start Sweep"), this, [this] { engine_.Start(); });
    start->setObjectName(QStringLiteral("Menu_StartSweep"));
    start->setShortcut(QKeySequence(Qt::Key_F5));
    stopNow_ = sweepMenu_->addAction(QStringLiteral("Stop &Now"), this,
                                     [this] { engine_.stopNow(); });
    stopNow_->setObjectName(QStringLiteral("Menu_StopNow"));
    stopNow_->setShortcut(QKeySequence(Qt::Key_Escape));
    // The entry and its Escape key stay dead until a pass is reported through setPassRunning().
    stopNow_->setEnabled(false);
    QAction* findResonances =
        sweepMenu_->addAction(QStringLiteral("&Find Resonances"), this, &TopForm::findResonances);
    findResonances->setObjectName(QStringLiteral("Menu_FindResonances"));
    findResonances->setShortcut(QKeySequence(Qt::Key_F6));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("Menu_View"));
    // Only the empty menu is made here; the constructor passes it to ViewMenu after
    // buildControls().
    view_ = view; // filled once the scope is there

    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    mode->setObjectName(QStringLiteral("Menu_Mode"));
    mode->addAction(QStringLiteral("&Diagnostic Mode"), this, [this] { emit modeRequested(Mode::Diagnostic); })
        ->setObjectName(QStringLiteral("Mode_Single_Frequency"));
    mode->addAction(QStringLiteral("&Calibrate"), this, [this] { emit modeRequested(Mode::Calibration); })
        ->setObjectName(QStringLiteral("Mode_Calibrate"));
    mode->addSeparator();
    // Enabled only while no analyser answers, after its port was lost.
    menuReconnect_ = mode->addAction(QStringLiteral("&Reconnect"), this, &TopForm::reconnectRequested);
    menuReconnect_->setObjectName(QStringLiteral("Mode_Reconnect"));
    menuReconnect_->setEnabled(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Menu_Help"));
    help->addAction(QStringLiteral("&About Quendral"), this, &TopForm::aboutRequested)
        ->setObjectName(QStringLiteral("Help_About"));
    help->addAction(QStringLiteral("About &Qt"), qApp, &QApplication::aboutQt)->setObjectName(QStringLiteral("Help_AboutQt"));
}

void TopForm::setReconnectEnabled(bool enabled) { menuReconnect_->setEnabled(enabled); }

void TopForm::buildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    scope_ = new ScopePanel(client);

    const QFont bold12 = sansFont(12, true);
    label4_ = label(client, QStringLiteral("Label4"), QStringLiteral("Sweep Timer"), twipsRect(14040, 840, 1605, 315),
                    bold12);
    label4_->hide();
    // The free band under the three frames, across the window.
    readout_ = label(client, QStringLiteral("ReadoutLine"), QString(),
                     twipsRect(960, 10110, 13440, 375), bold12);
    connect(scope_->plot(), &PictureBox::hovered, this,
            [this](QPointF p) { pointerOverPlot(p.x()); });
    connect(scope_->plot(), &PictureBox::left, this, [this] { pointerOverPlot(std::nullopt); });
    // Lets hovered arrive without a pressed button; Qt's default is to report moves only during a
    // drag.
    scope_->plot()->setMouseTracking(true);

    QGroupBox* frame2 = frame(client, QStringLiteral("Frame2"), QStringLiteral("Display Mode"), twipsRect(960, 8760, 2565, 1245));
    displayOption_[0] = placed(new QRadioButton(QStringLiteral("Linear"), frame2), QStringLiteral("DisplayOption_0"),
                               twipsRect(180, 480, 1125, 390));
    displayOption_[1] = placed(new QRadioButton(QStringLiteral("Logarithmic"), frame2),
                               QStringLiteral("DisplayOption_1"), twipsRect(180, 840, 1755, 330));
    // Checked before the connections below are made, so displayChanged() does not run while there
    // is still no graticule or View menu.
    displayOption_[1]->setChecked(true);
    // Changing the mode toggles both buttons, one off and one on. Acting only on the one switched
    // on makes displayChanged() run once for each change.
    for (QRadioButton* option : displayOption_)
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                displayChanged();
        });

    QGroupBox* frame3 =
        frame(client, QStringLiteral("Frame3"), QStringLiteral("Frequency Increment"), twipsRect(3720, 8760, 4395, 1245));
    struct Step {
        const char* caption;
        QRect place;
    };
    // The captions are data as well as text: stepChosen() reads the step from the number in them,
    // in kHz. Rewording one can change the step it selects.
    const Step steps[6] = {{"Auto", twipsRect(150, 390, 1125, 390)},     {"1 KHz", twipsRect(1530, 390, 1155, 330)},
                           {"5 KHz", twipsRect(2940, 390, 1215, 330)},   {"10 KHz", twipsRect(150, 870, 1275, 330)},
                           {"50 KHz", twipsRect(1530, 870, 1275, 330)}, {"100 KHz", twipsRect(2940, 870, 1365, 330)}};
    for (int i = 0; i < 6; ++i) {
        incrementOption_[i] = placed(new QRadioButton(QString::fromLatin1(steps[i].caption), frame3),
                                     QStringLiteral("IncrementOption_%1").arg(i), steps[i].place);
        connect(incrementOption_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                stepChosen(i);
        });
    }

    frame1_ = frame(client, QStringLiteral("Frame1"), QStringLiteral("Sweep control"), twipsRect(8280, 8760, 4875, 1245));
    // Lets eventFilter() see double-clicks on the frame.
    frame1_->installEventFilter(this);
    label(frame1_, QStringLiteral("Label2_0"), QStringLiteral("Start"), twipsRect(180, 420, 675, 285), bold12);
    label(frame1_, QStringLiteral("Label2_1"), QStringLiteral("MHz"), twipsRect(1590, 420, 555, 285), bold12);
    label(frame1_, QStringLiteral("Label2_3"), QStringLiteral("End"), twipsRect(180, 870, 615, 285), bold12);
    label(frame1_, QStringLiteral("Label2_2"), QStringLiteral("MHz"), twipsRect(1590, 870, 525, 285), bold12);
    combo1_ = placed(new QComboBox(frame1_), QStringLiteral("Combo1"), twipsRect(900, 360, 645, 375));
    combo2_ = placed(new QComboBox(frame1_), QStringLiteral("Combo2"), twipsRect(900, 810, 645, 375));
    for (QComboBox* combo : {combo1_, combo2_}) {
        combo->setFont(bold12);
        combo->setEditable(false);
        combo->setMaxVisibleItems(20);
    }
    // An index of -1 means that the list has no selection, as after a refill, so there is no start
    // value to build the end list from.
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            LoadCombo2();
    });
    // Each real change of the end selection passes through here, including those LoadCombo2()
    // makes after a change of the start.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            endSelectionChanged();
    });
    repetitive_ = placed(new QCheckBox(QStringLiteral("Repeat"), frame1_), QStringLiteral("Repetitive"),
                         twipsRect(2790, 360, 1245, 255));
    startButton_ = placed(new QPushButton(QStringLiteral("Start Sweep"), frame1_), QStringLiteral("StartButton"),
                          twipsRect(2820, 810, 1695, 375));
    stopButton_ = placed(new QPushButton(QStringLiteral("Stop Sweep"), frame1_), QStringLiteral("StopButton"),
                         twipsRect(3000, 0, 1695, 375));
    connect(startButton_, &QPushButton::clicked, this, [this] { engine_.Start(); });
    connect(stopButton_, &QPushButton::clicked, this, &TopForm::stopClicked);
    for (QWidget* w : frame1_->findChildren<QWidget*>())
        w->setFont(bold12);
    for (QWidget* w : frame2->findChildren<QWidget*>())
        w->setFont(bold12);
    for (QWidget* w : frame3->findChildren<QWidget*>())
        w->setFont(bold12);
}

// Sets the first range to 1 to 30 MHz. Selecting entry 1 fires the start list's signal, which
// fills the end list with 2 to 60 and picks 2; then 30 can be found and selected. The last
// LoadCombo2() rebuilds the list around that 30.
void TopForm::load() {
    sizeMainWindow(*this);
    // The scale follows the form's own width, which stays the same when a small screen makes the
    // window narrower and its contents scroll.
    formWidth_ = width();
    // The titles are aligned once here, as draw() does not move them.
    scope_->alignTitles();
    fillStartList();
    combo1_->setCurrentIndex(1);
    selectEndText(QStringLiteral("30"));
    LoadCombo2();
    // Stop takes over Start's place, so the two must not be visible together; showStopButton()
    // swaps them.
    stopButton_->setGeometry(startButton_->geometry());
    stopButton_->hide();
    SweepStopped = true;
    menuFileSave_->setEnabled(false);
    updateExportEntries();
    incrementOption_[1]->setChecked(true);
    // Auto is checked last, so its stepChosen() call is the one that decides FreqStep.
    incrementOption_[0]->setChecked(true);
}

// Leaves the list filled but without a selection, and silent while doing so. The caller's next
// setCurrentIndex() is then a real change and fires the signal, even if it picks the entry
// selected before.
void TopForm::fillStartList() {
    const QSignalBlocker blocker(combo1_);
    combo1_->clear();
    for (int i = 0; i < StartEntries; ++i)
        combo1_->addItem(twoDigits(i));
    // Qt selects the first entry by itself when items are added to an empty list, so the selection
    // has to be removed again.
    combo1_->setCurrentIndex(-1);
}

namespace {
// Both texts are trimmed, so padding in the list or in a file does not prevent a match. Gives the
// first matching index, or -1.
int trimmedMatch(const QComboBox* list, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).trimmed() == wanted)
            return i;
    return -1;
}
} // namespace

// Not silent: if the option really changes, displayChanged() runs, redrawing the scope and
// converting the table. Choosing the option already set does nothing.
void TopForm::selectDisplay(bool linear) { displayOption_[linear ? 0 : 1]->setChecked(true); }

// A match that differs from the current entry refills the end list at once, so select the start
// before the end. Without a match the selection stays as it is.
bool TopForm::selectStartText(const QString& text) {
    const int index = trimmedMatch(combo1_, text);
    if (index < 0)
        return false;
    combo1_->setCurrentIndex(index);
    return true;
}

// Looks only among the ends now offered, which all lie above the current start. With a start of
// 10, a text of "7" gives false.
bool TopForm::selectEndText(const QString& text) {
    const int index = trimmedMatch(combo2_, text);
    if (index < 0)
        return false;
    combo2_->setCurrentIndex(index);
    return true;
}

// Draws up to the first column whose frequency is 0, which marks the end of the filled part, and
// records how many points that was.
void TopForm::plotTable() {
    const float radius = pointRadius();
    const SweepData& table = *sweepData_;
    int n = 0;
    for (; n < SweepData::Columns && table[n].frequencyMHz != 0; ++n)
        scope_->PlotPoint(table[n].frequencyMHz, table[n].value, radius);
    shownColumns_ = n;
}

// The limit comes from the caller, because shownColumns_ has been 0 since initscope(). With 40
// points shown before, columns 0 to 39 are drawn again and later ones are not.
void TopForm::replot(int columns) {
    const float radius = pointRadius();
    const SweepData& table = *sweepData_;
    for (int n = 0; n < columns && table[n].frequencyMHz != 0; ++n)
        scope_->PlotPoint(table[n].frequencyMHz, table[n].value, radius);
    shownColumns_ = columns;
}

// The count is saved first, then the scale changes, then the values, and only then are the points
// drawn. replot() takes both its radius and its values from what the earlier steps left.
void TopForm::displayChanged() {
    // The points already measured or loaded follow the new mode, in the table as on the scope.
    const int shown = shownColumns_;
    initscope(true);
    // The new values are derived from the measured details and not only from the numbers already
    // in the table.
    displayconversion::convertTable(*sweepData_, details_.points(), linearSelected());
    replot(shown);
    scope_->markDips();
}

void TopForm::redrawScope() {
    const int shown = shownColumns_;
    // false keeps the heading's present text, which may be a report from setReport() and not the
    // range.
    initscope(false);
    replot(shown);
    scope_->markDips();
}

// Without measured points there is nothing to keep, and the call has no effect. The name is built
// from the time of the click.
void TopForm::keepAsReference() {
    if (!details_.empty())
        viewMenu_->addReference(keptSweepName(QTime::currentTime()), details_.points());
}


// Rebuilds the end list as start + 1 to 60 and keeps the old end where it is still offered. With
// an end of 30, a new start of 10 gives 11 to 60 and finds 30 again at index 19; a new start of 35
// gives 36 to 60, and the end becomes 36.
void TopForm::LoadCombo2() {
    // 0 stands for no earlier selection. It cannot match an entry, since the lowest possible end
    // is 1.
    const double remembered = combo2_->currentIndex() >= 0 ? textformat::readNumber(combo2_->currentText()) : 0;
    const int start = static_cast<int>(textformat::readNumber(combo1_->currentText()));
    {
        // Without the blocker, clearing and refilling would fire the end list's signal and draw
        // graticules for ends nobody chose.
        const QSignalBlocker blocker(combo2_);
        combo2_->clear();
        for (int i = start + 1; i <= TopFrequency; ++i)
            combo2_->addItem(twoDigits(i));
        // Undoes the selection Qt makes when the first item is added, so that the next line is a
        // change the list reports.
        combo2_->setCurrentIndex(-1);
    }
    // Fires endSelectionChanged() in any case, so the new start is drawn even if the old end is
    // gone. When the old end is found further down, the loop selects it and the scope is drawn a
    // second time.
    combo2_->setCurrentIndex(0);
    for (int i = 0; i < combo2_->count(); ++i)
        if (textformat::readNumber(combo2_->itemText(i)) == remembered)
            combo2_->setCurrentIndex(i);
}

// Refilling the start list removes its selection, so choosing entry 1 triggers the whole chain
// even when the start was 1 already. The end then goes to 30, whatever it was before.
void TopForm::resetRange() {
    fillStartList();
    combo1_->setCurrentIndex(1);
    selectEndText(QStringLiteral("30"));
    LoadCombo2();
}

// Reached for a new start as well as a new end. The sweep is stopped before the plot is wiped, as
// its remaining points belong to the old range.
void TopForm::endSelectionChanged() {
    stopClicked();
    initscope(true);
}

// Raises the flag and puts the Start button back. The engine is not called from here; Stop Now
// goes to it directly.
void TopForm::stopClicked() {
    SweepStopped = true;
    showStopButton(false);
}

void TopForm::stepChosen(int index) {
    // The caption's number is in kHz and FreqStep in MHz: "50 KHz" gives 50 / 1000 = 0.05.
    FreqStep = static_cast<float>(textformat::readNumber(incrementOption_[index]->text()) / 1000);
}

// Draws an empty graticule for the lists' range. It needs a selection in both lists, which is why
// their handlers ignore an index of -1.
void TopForm::initscope(bool showHeading) {
    const ScopeGeometry geometry(textformat::readNumber(combo1_->currentText()),
                                 textformat::readNumber(combo2_->currentText()), linearSelected(),
                                 formWidth_ * TwipsPerPixel);
    // Has to run before draw(), which paints whatever bands and references are set at that time.
    viewMenu_->prepareRange(geometry.startMHz(), geometry.endMHz());
    scope_->draw(geometry);
    // draw() has wiped the points. The readout also goes by this count and now names the bare
    // frequency.
    shownColumns_ = 0;
    SweepHeading = geometry.heading();
    if (showHeading)
        scope_->heading()->setText(SweepHeading);
}

QString TopForm::startText() const { return combo1_->currentText(); }
QString TopForm::endText() const { return combo2_->currentText(); }
bool TopForm::repeatChecked() const { return repetitive_->isChecked(); }
bool TopForm::linearSelected() const { return displayOption_[0]->isChecked(); }

// The old table is destroyed here, so a reference or pointer into it must not be kept across this
// call. Table and details are replaced together, since they describe the same sweep.
void TopForm::replaceSweepData() {
    sweepData_ = std::make_unique<SweepData>();
    details_.clear();
    setLoadNote(QString());
    // The dips of the sweep being replaced go with it.
    viewMenu_->markDipsOf(details_.points());
}

// The buttons lie on top of each other, so showing one always hides the other.
void TopForm::showStopButton(bool stopShown) {
    stopButton_->setVisible(stopShown);
    startButton_->setVisible(!stopShown);
}

void TopForm::setFileEntriesEnabled(bool enabled) {
    menuFileLoad_->setEnabled(enabled);
    menuFileSave_->setEnabled(enabled);
    // Remembered for later calls of updateExportEntries(), which also runs when the points change
    // and not the lock.
    fileEntriesEnabled_ = enabled;
    updateExportEntries();
}

void TopForm::updateExportEntries() {
    // The exports need points; none of the three runs while a pass does.
    menuExportCsv_->setEnabled(fileEntriesEnabled_ && !details_.empty());
    // The picture needs points and no lock, whereas the analysis entry below needs only the
    // latter.
    menuExportImage_->setEnabled(fileEntriesEnabled_ && !details_.empty());
    menuAnalysis_->setEnabled(fileEntriesEnabled_);
    viewMenu_->keepEntry()->setEnabled(fileEntriesEnabled_ && !details_.empty());
}

void TopForm::passCompleted() {
    viewMenu_->markDipsOf(details_.points());
    emit resultsChanged();
}

// The points measured before the stop are treated as a full result: their dips are found and
// listeners are told.
void TopForm::passCutShort() {
    viewMenu_->markDipsOf(details_.points());
    emit resultsChanged();
}

// The count follows the column just stored, column 0 giving 1, so columns must arrive in order
// without gaps. It lets a redraw in the middle of a pass repeat what has been measured so far.
void TopForm::storeDetails(int column, const PointDetails& details) {
    details_.set(column, details);
    shownColumns_ = column + 1;
}

void TopForm::findResonances() {
    // Refused while a measurement is running, because the search measures through the same engine.
    if (measuring())
        return;
    const bool completed = search_.Run();
    // Ending can begin while the search is still running. The window then neither redraws nor asks
    // for the analysis.
    if (ending_)
        return;
    // Drawn afresh from the table: every fine point (a redraw during the search showed only the
    // coarse ones) and the dips marked once, not over those of the coarse pass.
    redrawScope();
    // Ended normally, the search shows its dips in the analysis window, opened or refreshed.
    if (completed)
        emit analysisRequested();
}

void TopForm::setPassRunning(bool running) {
    stopNow_->setEnabled(running);
}

void TopForm::showProgress(const QString& text) {
    progress_ = text;
    updateReadout();
}

void TopForm::pointerOverPlot(std::optional<double> frequencyMHz) {
    pointerMHz_ = frequencyMHz;
    updateReadout();
}

void TopForm::setLoadNote(const QString& note) {
    loadNote_ = note;
    updateReadout();
}

// Decides between three texts: the point under the pointer, else the progress, else the load note.
// The setters store their own part and call this, so their order does not matter.
void TopForm::updateReadout() {
    if (!pointerMHz_) {
        readout_->setText(progress_.isEmpty() ? loadNote_ : progress_);
        return;
    }
    // Details may still be there when the scope is empty, as after a new range, and must not be
    // quoted then.
    const auto nearest =
        shownColumns_ > 0 ? pointreadout::nearest(details_.points(), *pointerMHz_) : std::nullopt;
    readout_->setText(nearest ? pointreadout::text(details_.points()[*nearest])
                              : pointreadout::frequencyText(*pointerMHz_));
}

// Used when only the table is at hand. The flag tells in which display mode its values were
// stored, and the wrong one would give wrong details.
void TopForm::deriveDetailsFromTable(bool linear) {
    details_ = SweepDetails::fromStored(*sweepData_, linear);
    viewMenu_->markDipsOf(details_.points());
    updateExportEntries();
    // Comes last, so that listeners find details, dips and menu entries already up to date.
    emit resultsChanged();
}

// Valid once initscope() has run, as the radius belongs to the geometry drawn last.
float TopForm::pointRadius() const { return scope_->geometry().pointRadius(); }

void TopForm::plotPoint(float frequencyMHz, float value, float radius) { scope_->PlotPoint(frequencyMHz, value, radius); }

// Shares its label with the range heading, so the next initscope(true) overwrites the report.
void TopForm::setReport(const QString& text) { scope_->heading()->setText(text); }
void TopForm::setPassTime(const QString& text) { label4_->setText(text); }

void TopForm::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the owner does the ending.
    event->ignore();
    emit exitRequested();
}

bool TopForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the frame's free area resets the range, not its labels or controls.
    if (watched == frame1_ && event->type() == QEvent::MouseButtonDblClick &&
        !frame1_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        resetRange();
        // The double-click is used up here; every other event goes on to the base class.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
