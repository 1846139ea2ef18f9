/*
 * Runs a measurement over and over and shows its outcome in large type. Showing or activating the
 * window starts a chain: measureNext() runs one cycle through runCycle() and then has schedule_
 * call it again after the pause, so the next cycle is arranged only when the last has returned.
 * Three flags steer this. measuring_ is set while a chain is alive, portLost_ follows the latest
 * outcome and bars a new chain, and measureStopped_ is set by leave() and not cleared again here.
 */
#include "calibration/widgets/calibrationwindow.h"

#include "calibration/calibrationtexts.h"
#include "calibration/widgets/textfit.h"
#include "ui/appicon.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uicolours.h"
#include "ui/drawing/uifonts.h"
#include "ui/windowplacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

// A reading box inside its frame, moved down where the frame's large caption would be covered.
QLabel* readingLabel(CaptionFrame* frame, const char* name, QRect place) {
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    // moveTop() keeps the height: a box placed at row 18 under a caption that needs 25 rows also
    // ends 7 rows lower, so the frame must have room for that below.
    place.moveTop(std::max(place.top(), frame->contentsTop()));
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    // A label does not fill its own background by default; without this the white set below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

CalibrationWindow::CalibrationWindow(AnalyserSession& analyser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      analyser_(analyser) {
    setObjectName(QStringLiteral("CalibrationWindow"));
    // Set before the children are made: they inherit it, and readingLabel() measures the frame's
    // caption in it to place the box.
    setFont(sansFont(24));
    setFixedSize(px(6585), px(2745));

    forwardFrame_ = new CaptionFrame(QStringLiteral("Forward"), this);
    forwardFrame_->setObjectName(QStringLiteral("ForwardFrame"));
    forwardFrame_->setGeometry(twipsRect(150, 180, 3075, 1035));
    forward_ = readingLabel(forwardFrame_, "Forward", twipsRect(150, 270, 2745, 585));

    reverseFrame_ = new CaptionFrame(QStringLiteral("Reverse"), this);
    reverseFrame_->setObjectName(QStringLiteral("ReverseFrame"));
    reverseFrame_->setGeometry(twipsRect(3360, 180, 3075, 1035));
    reverse_ = readingLabel(reverseFrame_, "Reverse", twipsRect(150, 300, 2745, 585));

    frequencyList_ = new QComboBox(this);
    frequencyList_->setObjectName(QStringLiteral("FrequencyList"));
    frequencyList_->setEditable(true);
    // Pressing Enter on a typed frequency must not add it to the list; runCycle() reads the text
    // itself, listed or not.
    frequencyList_->setInsertPolicy(QComboBox::NoInsert);
    frequencyList_->setGeometry(twipsRect(150, 1350, 945, 675));
    frequencyList_->addItems(calibration::frequencyEntries());
    frequencyList_->setCurrentIndex(0);

    frequencyUnit_ = new QLabel(QStringLiteral("MHz"), this);
    frequencyUnit_->setObjectName(QStringLiteral("FrequencyUnit"));
    frequencyUnit_->setGeometry(twipsRect(1140, 1380, 1065, 645));

    swrLine_ = new QLabel(this);
    swrLine_->setObjectName(QStringLiteral("SwrLine"));
    swrLine_->setGeometry(twipsRect(2430, 1380, 3975, 645));
    swrLine_->setAlignment(Qt::AlignCenter);
    // Comes after setGeometry(), because the notice's font is fitted to the width of the line.
    setNotice(QString(), true);

    exitButton_ = new InkCentredButton(QStringLiteral("Exit"), this);
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
    exitButton_->setGeometry(twipsRect(150, 2220, 1035, 375));
    connect(exitButton_, &QPushButton::clicked, this, &CalibrationWindow::leave);

    measureTimer_.setSingleShot(true);
    // A coarse timer may wake up to 5% early; the pause must never be short.
    measureTimer_.setTimerType(Qt::PreciseTimer);
    connect(&measureTimer_, &QTimer::timeout, this, &CalibrationWindow::measureNext);
    // Starting the timer again replaces a shot still waiting, so at most one call of measureNext()
    // is pending.
    schedule_ = [this](int msecs) {
        if (msecs < 0)
            measureTimer_.stop();
        else
            measureTimer_.start(msecs);
    };

    centreOnScreen(*this);
    setWindowIcon(appIcon());
    setWindowTitle(calibration::windowCaption(analyser_.portCaption()));
}

bool CalibrationWindow::event(QEvent* e) {
    // Being shown usually brings both events, and activation comes again later, so
    // startMeasuring() must tolerate repeated calls. It also means that a chain ended by a
    // Quitting outcome may be started anew by the next activation.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        startMeasuring();
    return QWidget::event(e);
}

void CalibrationWindow::keyPressEvent(QKeyEvent* e) {
    // Exit is the window's cancel button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Going through the button keeps one way out for key and mouse, ending in leave().
        exitButton_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CalibrationWindow::closeEvent(QCloseEvent* e) {
    // Accepted before leave(), so that nothing of the window is touched after left() has gone out.
    e->accept();
    leave();
}

void CalibrationWindow::startMeasuring() {
    // A second chain beside a running one would arrange cycles twice; a lost port or a window
    // already left rules out a new one.
    if (measuring_ || measureStopped_ || portLost_)
        return;
    measuring_ = true;
    // Let the window paint before the first cycle holds the thread.
    pauseStartMs_.reset();
    schedule_(0);
}

void CalibrationWindow::measureNext() {
    // Catches a call that arrives after leave() or after the chain has ended.
    if (!measuring_)
        return;
    // Should the timer wake before the pause is over, it sleeps again for the rest.
    if (pauseStartMs_) {
        // If a cycle ended at clock 1000, the pause began at 1001. A call at 1400 finds 500 - 399
        // = 101 ms left and is arranged again; one at 1501 finds 0 and runs the cycle.
        const std::int64_t restMs = PauseMs - (analyser_.clockMs() - *pauseStartMs_);
        if (restMs > 0) {
            schedule_(static_cast<int>(restMs));
            return;
        }
    }
    // A lost port needs its own test, because runCycle() still returns true after showing that
    // outcome.
    if (!runCycle() || portLost_) {
        measuring_ = false;
        return;
    }
    // The clock counts whole milliseconds: the pause starts at the next one, so that it is never
    // short of its time.
    pauseStartMs_ = analyser_.clockMs() + 1;
    schedule_(PauseMs);
}

bool CalibrationWindow::runCycle() {
    if (measureStopped_)
        return false;
    // The box is read afresh for each cycle, so a changed frequency counts from the next one.
    const CycleOutcome outcome = cycle_.run(frequencyList_->currentText());
    // Returns before display(), so the last readings stay as they are.
    if (outcome.kind == CycleOutcome::Kind::Quitting)
        return false;
    portLost_ = outcome.kind == CycleOutcome::Kind::PortLost;
    display(outcome);
    return true;
}

void CalibrationWindow::display(const CycleOutcome& outcome) {
    setNotice(outcome.message, outcome.isAlarm());
    forward_->setText(outcome.forwardText());
    reverse_->setText(outcome.reverseText());
}

void CalibrationWindow::setNotice(const QString& text, bool alarm) {
    QPalette palette = swrLine_->palette();
    palette.setColor(QPalette::WindowText, alarm ? uicolours::NoticeDarkRed : QColor(Qt::black));
    swrLine_->setPalette(palette);
    // Starts from the window's font, not the label's present one. Otherwise a long notice would
    // leave the short readings after it in small type.
    swrLine_->setFont(fontFitting(font(), text, swrLine_->contentsRect().width()));
    swrLine_->setText(text);
}

void CalibrationWindow::leave() {
    if (measureStopped_)
        return;
    // Set first, as it is the latch: Exit, Escape and a close all end here, and left() must go out
    // only once.
    measureStopped_ = true;
    schedule_(-1);
    measuring_ = false;
    hide();
    emit left();
}
