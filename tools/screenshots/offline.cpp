// The program started without an analyser: the choices over the main window, the window with a
// sweep file loaded offline, and the port chooser.
#include "app/connection.h"
#include "app/noanalyserdialog.h"
#include "app/portchooser.h"
#include "app/session.h"
#include "files/sweepfile.h"
#include "link/linkswitch.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sweepfilecommands.h"
#include "ports/portconnector.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "ui/texts/displaytexts.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What the screen shows over `area`: a window with the dialogs above it.
bool grabScreen(const QRect& area, const QString& path) {
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(path);
}

PortProbe::Attempt attempt(const char* port, bool opened, const char* reason = "") {
    PortProbe::Attempt a;
    a.port = QString::fromLatin1(port);
    a.opened = opened;
    a.reason = QString::fromLatin1(reason);
    return a;
}
} // namespace

bool shots::offline(const QDir& out) {
    // A sweep of the dipole saved as a file, to be opened without the analyser.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dipole 20m.swp"));
    {
        SimulatedDipole dipole;
        AppSettings settings;
        SweepDocument document;
        MainWindow mainWindow{dipole.analyser, settings, document};
        mainWindow.findChild<QAction*>(QStringLiteral("Band_20m"))->trigger();
        mainWindow.findChild<QRadioButton*>(QStringLiteral("StepOption_1"))->setChecked(true);
        mainWindow.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
        if (!saveSweepFile(
                 file,
                 {document.setup().linear, document.setup().startText, document.setup().endText},
                 document.table())
                 .isEmpty())
            return false;
    }

    StartOptions options;
    options.source = StartOptions::Source::OnePort;
    options.port = QStringLiteral("/dev/ttyUSB0");
    AppSettings settings;
    QSerialPort port;
    SerialPortLink serial(port);
    LinkSwitch link;
    SilentReporter reporter;
    AnalyserSession analyser(link, reporter);
    SweepDocument document;
    MainWindow mainWindow(analyser, settings, document);
    PortConnector connector(port, options, settings);
    Connection connection(analyser, mainWindow, connector, link, serial, nullptr, nullptr);
    Session session(analyser, mainWindow, settings, &port, &connection);
    SweepFileCommands files(document, settings, &mainWindow);
    mainWindow.attach(files);
    mainWindow.move(0, 0);
    mainWindow.show();
    if (!QTest::qWaitForWindowExposed(&mainWindow))
        return false;

    // The choices, with the lines a machine with two serial lines and an adapter it may not use
    // gives.
    session.offerChoices();
    NoAnalyserDialog* choices = session.choices();
    if (!choices)
        return false;
    choices->setDetails(PortConnector::failureDetails(
        {QStringLiteral("/dev/ttyUSB0 could not be opened: permission denied. Add yourself to the "
                        "dialout group "
                        "(sudo usermod -aG dialout $USER) and log in again.")},
        {attempt("/dev/ttyS0", true), attempt("/dev/ttyS1", true),
         attempt("/dev/ttyUSB0", false, "Permission denied")}));
    choices->adjustSize();
    choices->move(mainWindow.geometry().center() -
                  QPoint(choices->width() / 2, choices->height() / 2 + 100));
    QTest::qWait(200);
    bool ok =
        grabScreen(mainWindow.frameGeometry(), out.filePath(QStringLiteral("offline-start.png")));
    choices->findChild<QPushButton*>(QStringLiteral("Offline"))->click();

    session.begin(file, files);
    QApplication::processEvents();
    ok = mainWindow.grab().save(out.filePath(QStringLiteral("offline-window.png"))) && ok;

    const QList<PortEntry> ports{{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}},
                                 {QStringLiteral("/dev/ttyS1"), {}, {}, {}, {}},
                                 {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                                  QStringLiteral("FTDI"), 0x0403, 0x6001}};
    PortChooser chooser(
        ports, QString(), [](const QString&) { return false; }, [] { return QString(); },
        &mainWindow);
    chooser.show();
    if (!QTest::qWaitForWindowExposed(&chooser))
        return false;
    ok = chooser.grab().save(out.filePath(QStringLiteral("port-chooser.png"))) && ok;
    return ok;
}
