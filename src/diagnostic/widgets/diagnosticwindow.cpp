/*
 * Shows a DiagnosticSession as a list of log lines and a needle meter, and turns the buttons into
 * calls on it. The constructor lays out the controls, hooks showSession() to the session's
 * onChanged and then connects the buttons. From there data runs one way: a button calls the
 * session, the session reports each change, and showSession() copies lines and needle into the
 * widgets. Leaving is told by left(), the handling of a close event by unloaded().
 */
#include "diagnostic/widgets/diagnosticwindow.h"

#include "ui/drawing/uicolours.h"

#include "diagnostic/widgets/metergauge.h"
#include "link/analysersession.h"
#include "ui/appicon.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uifonts.h"
#include "ui/texts/displaytexts.h"
#include "ui/windowplacement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace {

void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // Works on a copy of the widget's palette, so that the roles not named here keep their
    // colours.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

DiagnosticWindow::DiagnosticWindow(AnalyserSession& analyser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      session_(analyser) {
    setWindowTitle(
        display::programTitle(QStringLiteral(" - Diagnostic Mode") + analyser.portCaption()));
    setFont(sansFont(8.25, true));
    // layOut() places everything at fixed twips, so this size and those places must change
    // together: the control frame ends at 120 + 15045 = 15165 across and 4920 + 1005 = 5925 down.
    setFixedSize(px(15240), px(6030));
    // Has to come before everything below that uses the controls, as it creates them.
    layOut();
    centreOnScreen(*this);
    setWindowIcon(appIcon());

    columnHeadings_->setText(ExchangeLog::columnHeadings());
    session_.onChanged = [this] { showSession(); };
    // The session set its needle to the SWR 1 mark while being constructed, before onChanged was
    // hooked up, so the first view has to be asked for.
    showSession();

    // The box is read at the click; typing alone changes nothing in the session.
    connect(setFrequencyButton_, &QPushButton::clicked, this,
            [this] { session_.setFrequency(frequencyBox_->text()); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { session_.clear(); });
    connect(exitButton_, &QPushButton::clicked, this, &DiagnosticWindow::exitWindow);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Clicks the button rather than calling exitWindow(), so Escape and Exit share one path.
    connect(escape, &QShortcut::activated, exitButton_, &QPushButton::click);
}

void DiagnosticWindow::layOut() {
    columnHeadings_ = new QLabel(this);
    columnHeadings_->setGeometry(twipsRect(270, 180, 9285, 315));
    // The same font as the log's below; headings stand over their columns only while the two
    // agree.
    columnHeadings_->setFont(fixedFont(14.25, true));
    paint(columnHeadings_, QPalette::WindowText, uicolours::HeadingNavy);

    logFrame_ = new QGroupBox(this);
    logFrame_->setGeometry(twipsRect(120, 660, 9465, 4215));
    // Needed for the cream colour to be painted at all, as a plain child widget shows its parent's
    // background.
    logFrame_->setAutoFillBackground(true);
    paint(logFrame_, QPalette::Window, uicolours::ListCream);

    log_ = new QListWidget(logFrame_);
    // Places inside a frame count from that frame: the list begins 120 + 120 = 240 twips from the
    // window's left edge, close to the headings at 270.
    log_->setGeometry(twipsRect(120, 180, 9225, 3690));
    log_->setFont(fixedFont(14.25, true));
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line too long for the list is cut at the edge instead of having its end replaced by dots,
    // which would hide characters of the last columns.
    log_->setTextElideMode(Qt::ElideNone);
    paint(log_, QPalette::Base, uicolours::ListCream);

    meter_ = new MeterGauge(this);
    meter_->setGeometry(twipsRect(9630, 690, 5565, 4185));

    controlFrame_ = new QGroupBox(this);
    controlFrame_->setGeometry(twipsRect(120, 4920, 15045, 1005));
    controlFrame_->setFont(sansFont(8.25));

    frequencyLabel_ = new QLabel(QStringLiteral("Frequency (MHz)"), controlFrame_);
    frequencyLabel_->setGeometry(twipsRect(150, 360, 2595, 465));
    frequencyLabel_->setFont(sansFont(13.5, true));

    frequencyBox_ = new QLineEdit(QStringLiteral("1"), controlFrame_);
    frequencyBox_->setGeometry(twipsRect(2700, 300, 975, 480));
    frequencyBox_->setFont(sansFont(13.5));

    const auto button = [this](const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, controlFrame_);
        b->setGeometry(place);
        b->setFont(sansFont(13.5, true));
        b->setAutoDefault(false);
        return b;
    };
    setFrequencyButton_ = button(QStringLiteral("Set Frequency"), twipsRect(3960, 300, 2565, 495));
    clearButton_ = button(QStringLiteral("Clear"), twipsRect(12960, 300, 945, 495));
    // The ampersand makes Alt+X a shortcut for the button.
    exitButton_ = button(QStringLiteral("E&xit"), twipsRect(13980, 300, 945, 495));

    meter_->raise();

    // The controls go by their names, for whoever looks for them.
    columnHeadings_->setObjectName(QStringLiteral("ColumnHeadings"));
    logFrame_->setObjectName(QStringLiteral("LogFrame"));
    log_->setObjectName(QStringLiteral("Log"));
    meter_->setObjectName(QStringLiteral("Meter"));
    controlFrame_->setObjectName(QStringLiteral("ControlFrame"));
    frequencyLabel_->setObjectName(QStringLiteral("FrequencyLabel"));
    frequencyBox_->setObjectName(QStringLiteral("FrequencyBox"));
    setFrequencyButton_->setObjectName(QStringLiteral("SetFrequencyButton"));
    clearButton_->setObjectName(QStringLiteral("ClearButton"));
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
}

void DiagnosticWindow::showSession() {
    const QStringList& lines = session_.lines();
    // The list is rebuilt whole, because the session may have rewritten its newest line and
    // dropped its oldest in the same step.
    log_->clear();
    log_->addItems(lines);
    // The newest line is the last one, and refilling the list does not bring it into view.
    log_->scrollToBottom();
    meter_->setValue(session_.needle());
}

void DiagnosticWindow::exitWindow() {
    // Hidden before the signal, so whoever receives left() finds the window already gone from the
    // screen. Exit does not emit unloaded().
    hide();
    emit left();
}

// A close from the window system is spontaneous and gives left() and then unloaded(); one made by
// the program calling close() gives unloaded() alone.
void DiagnosticWindow::closeEvent(QCloseEvent* event) {
    // Only a close by the user counts as leaving; the window is unloaded in either case.
    if (event->spontaneous())
        exitWindow();
    event->accept();
    emit unloaded();
}
