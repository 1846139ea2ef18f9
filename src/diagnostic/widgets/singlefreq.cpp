#include "singlefreq.h"

#include "appicon.h"
#include "displaytexts.h"
#include "metergauge.h"
#include "quendral.h"
#include "twips.h"
#include "uifonts.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace {
const QColor PaleYellow(255, 255, 192);
const QColor DarkBlue(0, 0, 128);

void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

SingleFreq::SingleFreq(Quendral& module, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(module) {
    setWindowTitle(display::programTitle(QStringLiteral(" - Diagnostic Mode") + module.portCaption()));
    setFont(sansFont(8.25, true));
    setFixedSize(px(15240), px(6030));
    layOut();
    CentreForm(*this);
    setWindowIcon(appIcon());

    Heading->setText(ExchangeLog::ColumnHeadings());
    session_.onChanged = [this] { showSession(); };
    showSession();

    connect(Command2, &QPushButton::clicked, this, [this] { session_.SetFrequency(freq->text()); });
    connect(Command1, &QPushButton::clicked, this, [this] { session_.Clear(); });
    connect(Command4, &QPushButton::clicked, this, &SingleFreq::exitWindow);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Command4, &QPushButton::click);
}

void SingleFreq::layOut() {
    Heading = new QLabel(this);
    Heading->setGeometry(twipsRect(270, 180, 9285, 315));
    Heading->setFont(fixedFont(14.25, true));
    paint(Heading, QPalette::WindowText, DarkBlue);

    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(twipsRect(120, 660, 9465, 4215));
    Frame2->setAutoFillBackground(true);
    paint(Frame2, QPalette::Window, PaleYellow);

    List1 = new QListWidget(Frame2);
    List1->setGeometry(twipsRect(120, 180, 9225, 3690));
    List1->setFont(fixedFont(14.25, true));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    paint(List1, QPalette::Base, PaleYellow);

    Gauge1 = new MeterGauge(this);
    Gauge1->setGeometry(twipsRect(9630, 690, 5565, 4185));

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(120, 4920, 15045, 1005));
    Frame1->setFont(sansFont(8.25));

    Label1 = new QLabel(QStringLiteral("Frequency (MHz)"), Frame1);
    Label1->setGeometry(twipsRect(150, 360, 2595, 465));
    Label1->setFont(sansFont(13.5, true));

    freq = new QLineEdit(QStringLiteral("1"), Frame1);
    freq->setGeometry(twipsRect(2700, 300, 975, 480));
    freq->setFont(sansFont(13.5));

    const auto button = [this](const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, Frame1);
        b->setGeometry(place);
        b->setFont(sansFont(13.5, true));
        b->setAutoDefault(false);
        return b;
    };
    Command2 = button(QStringLiteral("Set Frequency"), twipsRect(3960, 300, 2565, 495));
    Command1 = button(QStringLiteral("Clear"), twipsRect(12960, 300, 945, 495));
    Command4 = button(QStringLiteral("E&xit"), twipsRect(13980, 300, 945, 495));

    Gauge1->raise();

    // The controls go by their names, for whoever looks for them.
    Heading->setObjectName(QStringLiteral("Heading"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List1->setObjectName(QStringLiteral("List1"));
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    freq->setObjectName(QStringLiteral("freq"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4->setObjectName(QStringLiteral("Command4"));
}

void SingleFreq::showSession() {
    const QStringList& lines = session_.lines();
    List1->clear();
    List1->addItems(lines);
    List1->scrollToBottom();
    Gauge1->setValue(session_.needle());
}

void SingleFreq::exitWindow() {
    hide();
    emit left();
}

void SingleFreq::closeEvent(QCloseEvent* event) {
    // Only a close by the user counts as leaving; the window is unloaded in either case.
    if (event->spontaneous())
        exitWindow();
    event->accept();
    emit unloaded();
}
