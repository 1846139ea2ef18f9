/*
 * Builds the Calibration window and measures repeatedly while it is in use, one cycle for each
 * wake of a single-shot timer. Showing or activating the window calls startMeasuring(), which
 * schedules measureNext(); that runs a cycle, displays the outcome and schedules itself again
 * after a pause. measuring_ is set while this loop runs. A lost port or leave() ends it, and
 * startMeasuring() then refuses to begin again.
 */
#include "calibrate.h"

#include "appicon.h"
#include "calibrationtexts.h"
#include "textfit.h"
#include "twips.h"
#include "uicolours.h"
#include "uifonts.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>

#include <algorithm>

namespace {

// A reading box inside its frame, moved down where the frame's large caption would be covered.
QLabel* readingLabel(CaptionFrame* frame, const char* name, QRect place) {
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    // moveTop() keeps the size, so the box shifts down without shrinking.
    place.moveTop(std::max(place.top(), frame->contentsTop()));
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    // A label does not fill its background by default, and the white set below would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

Calibrate::Calibrate(Quendral& module, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      module_(module) {
    setObjectName(QStringLiteral("Calibrate"));
    setFont(sansFont(24));
    setFixedSize(px(6585), px(2745));

    Frame1 = new CaptionFrame(QStringLiteral("Forward"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(150, 180, 3075, 1035));
    Forward = readingLabel(Frame1, "Forward", twipsRect(150, 270, 2745, 585));

    Frame2 = new CaptionFrame(QStringLiteral("Reverse"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(3360, 180, 3075, 1035));
    Reverse = readingLabel(Frame2, "Reverse", twipsRect(150, 300, 2745, 585));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typed text is not added to the list, but runCycle() reads it all the same through
    // currentText().
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(twipsRect(150, 1350, 945, 675));
    Combo1->addItems(calibration::frequencyEntries());
    Combo1->setCurrentIndex(0);

    Label2 = new QLabel(QStringLiteral("MHz"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(1140, 1380, 1065, 645));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(2430, 1380, 3975, 645));
    Label1->setAlignment(Qt::AlignCenter);
    // setNotice() fits the font to the width of Label1, so it must come after the geometry is set.
    setNotice(QString(), true);

    Command1 = new InkCentredButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(150, 2220, 1035, 375));
    connect(Command1, &QPushButton::clicked, this, &Calibrate::leave);

    measureTimer_.setSingleShot(true);
    // A coarse timer may wake up to 5% early; the pause must never be short.
    measureTimer_.setTimerType(Qt::PreciseTimer);
    connect(&measureTimer_, &QTimer::timeout, this, &Calibrate::measureNext);
    // A negative delay cancels the wake, and 0 fires as soon as the event loop is reached.
    // Starting the timer while it runs restarts it, so at most one wake is pending.
    schedule_ = [this](int msecs) {
        if (msecs < 0)
            measureTimer_.stop();
        else
            measureTimer_.start(msecs);
    };

    CentreForm(*this);
    setWindowIcon(appIcon());
    setWindowTitle(calibration::windowCaption(module_.portCaption()));
}

bool Calibrate::event(QEvent* e) {
    // Opening the window can bring both events; the second finds measuring_ set and changes
    // nothing.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        startMeasuring();
    return QWidget::event(e);
}

void Calibrate::keyPressEvent(QKeyEvent* e) {
    // Exit is the window's cancel button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Calibrate::closeEvent(QCloseEvent* e) {
    e->accept();
    // When leave() has already run, it returns at once and left is not emitted a second time.
    leave();
}

void Calibrate::startMeasuring() {
    if (measuring_ || MeasureStopped || portLost_)
        return;
    measuring_ = true;
    // Let the window paint before the first cycle holds the thread.
    pauseStartMs_.reset();
    schedule_(0);
}

void Calibrate::measureNext() {
    // Drops a wake that arrives after leave() has ended the loop.
    if (!measuring_)
        return;
    // Should the timer wake before the pause is over, it sleeps again for the rest.
    if (pauseStartMs_) {
        // With the pause counted from 1001 and the clock 3 ms short of 1001 + PauseMs, restMs is 3
        // and the timer runs for 3 ms more. After startMeasuring() there is no pause start, so the
        // first cycle runs without this check.
        const std::int64_t restMs = PauseMs - (module_.clockMs() - *pauseStartMs_);
        if (restMs > 0) {
            schedule_(static_cast<int>(restMs));
            return;
        }
    }
    // Both tests are needed: a cycle that finds the port lost still returns true, because its
    // notice has been displayed.
    if (!runCycle() || portLost_) {
        measuring_ = false;
        return;
    }
    // The clock counts whole milliseconds: the pause starts at the next one, so that it is never
    // short of its time.
    pauseStartMs_ = module_.clockMs() + 1;
    schedule_(PauseMs);
}

bool Calibrate::runCycle() {
    if (MeasureStopped)
        return false;
    const CycleOutcome outcome = cycle_.run(Combo1->currentText());
    // Of the outcomes only a lost port ends the loop; after a timeout or an invalid reply the
    // notice is shown and the next cycle tries again.
    portLost_ = outcome.kind == CycleOutcome::Kind::PortLost;
    display(outcome);
    return true;
}

void Calibrate::display(const CycleOutcome& outcome) {
    setNotice(outcome.message, outcome.isAlarm());
    Forward->setText(outcome.forwardText());
    Reverse->setText(outcome.reverseText());
}

void Calibrate::setNotice(const QString& text, bool alarm) {
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, alarm ? uicolours::NoticeDarkRed : QColor(Qt::black));
    Label1->setPalette(palette);
    // Fitted from the window's own font each time, not from the label's current one, so a short
    // text after a long one gets its full size back.
    Label1->setFont(fontFitting(font(), text, Label1->contentsRect().width()));
    Label1->setText(text);
}

void Calibrate::leave() {
    if (MeasureStopped)
        return;
    // Set before hide() and the signal, so that anything they set off finds the window already
    // left: a further leave() returns early and startMeasuring() does not begin again.
    MeasureStopped = true;
    schedule_(-1);
    measuring_ = false;
    hide();
    emit left();
}
