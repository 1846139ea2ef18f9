// Finding the analyser's port, losing it and finding it again: what the user is told, the title,
// "&Reconnect", and the sweep on screen, against quendral-sim on a pseudo-terminal.
#include "appsettings.h"
#include "connection.h"
#include "displaytexts.h"
#include "portconnector.h"
#include "quendral.h"
#include "scriptedlink.h"
#include "serialportlink.h"
#include "session.h"
#include "simserver.h"
#include "mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Attempts = QList<PortProbe::Attempt>;
Q_DECLARE_METATYPE(StartOptions::Source)

namespace {
// The program on the serial port at `portPath` (--port), its settings in a folder of its own.
struct Program {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("quendral.ini"))};
    QSerialPort port;
    SerialPortLink link{port};
    RecordingReporter reporter;
    Quendral module{link, reporter};
    SweepDocument document;
    MainWindow mainWindow{module, settings, document};
    StartOptions options;
    PortConnector connector;
    explicit Program(const QString& portPath)
        : options(onePort(portPath)), connector(port, options, settings) {}

  private:
    static StartOptions onePort(const QString& portPath) {
        StartOptions o;
        o.source = StartOptions::Source::OnePort;
        o.port = portPath;
        return o;
    }
};
} // namespace

class TestConnection : public QObject {
    Q_OBJECT
  private slots:
    void noPortDetails_data();
    void noPortDetails();
    void lastAnsweringPortIsTriedFirst();
    void reconnectAfterTheAnalyserComesBack();
    void unpluggedWhileIdleIsNoticed();
    void aboutTellsVersionPortAndSettings();
};

void TestConnection::noPortDetails_data() {
    QTest::addColumn<StartOptions::Source>("source");
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<Attempts>("attempts");
    QTest::addColumn<QString>("details");
    using S = StartOptions::Source;
    const QString simulate = QStringLiteral("To run the program without an analyser, start it with --simulate.");
    QTest::newRow("every port tried")
        << S::ProbePorts << QStringList{}
        << Attempts{{"/dev/ttyS0"}, {"/dev/ttyS1"}, {"/dev/ttyUSB0", true, 0}}
        << "Tried /dev/ttyS0, /dev/ttyS1, /dev/ttyUSB0; none answered.\n" + simulate;
    QTest::newRow("one port, silent") << S::OnePort << QStringList{} << Attempts{{"/dev/ttyUSB0", true, 0}}
                                      << "Nothing came back from /dev/ttyUSB0.\n" + simulate;
    QTest::newRow("one port, three characters")
        << S::OnePort << QStringList{} << Attempts{{"/dev/ttyUSB0", true, 3}}
        << "3 characters came back from /dev/ttyUSB0; the analyser answers with 8.\n" + simulate;
    QTest::newRow("one port, one character")
        << S::OnePort << QStringList{} << Attempts{{"/dev/ttyUSB0", true, 1}}
        << "1 character came back from /dev/ttyUSB0; the analyser answers with 8.\n" + simulate;
    QTest::newRow("one port, not there") << S::OnePort << QStringList{} << Attempts{{"/dev/ttyUSB7"}}
                                         << "/dev/ttyUSB7 could not be opened.\n" + simulate;
    const QString denied = QStringLiteral("/dev/ttyUSB0 could not be opened: permission denied.");
    QTest::newRow("one port, refused") << S::OnePort << QStringList{denied} << Attempts{{"/dev/ttyUSB0"}}
                                       << denied + "\n" + simulate;
    QTest::newRow("ports tried, the adapter refused")
        << S::ProbePorts << QStringList{"/dev/ttyS0 is held by getty (process 9).", denied}
        << Attempts{{"/dev/ttyS0"}, {"/dev/ttyUSB0"}}
        << denied + "\nTried /dev/ttyS0, /dev/ttyUSB0; none answered.\n" + simulate;
}

void TestConnection::noPortDetails() {
    QFETCH(StartOptions::Source, source);
    QFETCH(QStringList, refusals);
    QFETCH(Attempts, attempts);
    QFETCH(QString, details);
    StartOptions options;
    options.source = source;
    QCOMPARE(PortConnector::failureDetails(options, refusals, attempts), details);
}

void TestConnection::lastAnsweringPortIsTriedFirst() {
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("quendral.ini")));
    QSerialPort port;
    StartOptions probing;
    const QStringList usual = PortProbe::candidatePorts();
    QCOMPARE(PortConnector(port, probing, settings).portsToTry(), usual);

    // The analyser answered on a port of its own when last used: that one first, then the rest.
    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    StartOptions onePort;
    onePort.source = StartOptions::Source::OnePort;
    onePort.port = server.linkPath();
    QVERIFY(PortConnector(port, onePort, settings).connect());
    QCOMPARE(settings.lastPort(), server.linkPath());
    QCOMPARE(PortConnector(port, probing, settings).portsToTry(), QStringList{server.linkPath()} + usual);

    // One of the usual ports is not tried twice.
    settings.setLastPort(usual.last());
    const QStringList ports = PortConnector(port, probing, settings).portsToTry();
    QCOMPARE(ports.first(), usual.last());
    QCOMPARE(ports.size(), usual.size());
    // --port tries that port alone.
    QCOMPARE(PortConnector(port, onePort, settings).portsToTry(), QStringList{server.linkPath()});
}

void TestConnection::reconnectAfterTheAnalyserComesBack() {
    // The analyser answers a few commands, then is unplugged in the middle of a pass.
    SimServer server({QStringLiteral("--vanish-after"), QStringLiteral("5")});
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    Program program(server.linkPath());
    QVERIFY(program.connector.connect());
    QStringList told;
    Connection connection(program.module, program.mainWindow, program.connector, program.link,
                          [&](const QString& message, const QString& details) { told << message + "\n" + details; });
    MainWindow& mainWindow = program.mainWindow;
    RecordingReporter& reporter = program.reporter;

    const QString mainTitle = QString::fromUtf16(display::MainWindowTitle);
    auto* reconnect = mainWindow.findChild<QAction*>(QStringLiteral("Mode_Reconnect"));
    QVERIFY(reconnect);
    QCOMPARE(mainWindow.windowTitle(), mainTitle + " - Port analyser Active");
    QVERIFY(!reconnect->isEnabled());
    QCOMPARE(connection.portInUse(), server.linkPath());

    // 14 to 15 MHz in 100 kHz steps.
    mainWindow.selectStartText(QStringLiteral("14"));
    mainWindow.selectEndText(QStringLiteral("15"));
    QTest::mouseClick(mainWindow.findChild<QAbstractButton*>(QStringLiteral("StepOption_5")), Qt::LeftButton);
    mainWindow.engine().start();
    QCOMPARE(mainWindow.windowTitle(), mainTitle + " - Port lost");
    QVERIFY(reconnect->isEnabled());
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY2(reporter.messages.first().startsWith("The analyser's port failed"), qPrintable(reporter.messages.first()));
    int kept = 0;
    while (kept < SweepData::Columns && mainWindow.table()[kept].frequencyMHz != 0)
        ++kept;
    QCOMPARE(kept, 3); // five answers: the probe, the settling exchange and three points
    const float lastKept = mainWindow.table()[kept - 1].frequencyMHz;

    // Still unplugged: Reconnect tells what it tried, and leaves everything as it was.
    reconnect->trigger();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("No available comms port found\n" + server.linkPath() + " could not be opened."),
             qPrintable(told.first()));
    QCOMPARE(mainWindow.windowTitle(), mainTitle + " - Port lost");
    QVERIFY(reconnect->isEnabled());

    // Plugged back in on the same link.
    QVERIFY2(server.restart({}, &why), qPrintable(why));
    reconnect->trigger();
    QCOMPARE(told.size(), 1);
    QCOMPARE(mainWindow.windowTitle(), mainTitle + " - Port analyser Active");
    QVERIFY(!reconnect->isEnabled());
    QCOMPARE(mainWindow.table()[kept - 1].frequencyMHz, lastKept);

    // And sweeps work again.
    mainWindow.engine().start();
    QCOMPARE(reporter.messages.size(), 1);
    QCOMPARE(mainWindow.table()[10].frequencyMHz, 15.0f);
    QCOMPARE(mainWindow.table()[11].frequencyMHz, 0.0f);
}

// Unplugged between sweeps: the title says so at once, and a sweep started before Reconnect
// leaves the one on screen as it is.
void TestConnection::unpluggedWhileIdleIsNoticed() {
    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    Program program(server.linkPath());
    QVERIFY(program.connector.connect());
    Connection connection(program.module, program.mainWindow, program.connector, program.link, {});
    MainWindow& mainWindow = program.mainWindow;
    RecordingReporter& reporter = program.reporter;
    mainWindow.selectStartText(QStringLiteral("14"));
    mainWindow.selectEndText(QStringLiteral("15"));
    QTest::mouseClick(mainWindow.findChild<QAbstractButton*>(QStringLiteral("StepOption_5")), Qt::LeftButton);
    mainWindow.engine().start();
    QCOMPARE(mainWindow.table().pointCount(), 11);

    server.stop();
    const QString mainTitle = QString::fromUtf16(display::MainWindowTitle);
    QTRY_COMPARE(mainWindow.windowTitle(), mainTitle + " - Port lost");
    QVERIFY(mainWindow.findChild<QAction*>(QStringLiteral("Mode_Reconnect"))->isEnabled());

    mainWindow.engine().start();
    QCOMPARE(reporter.messages, QStringList{QStringLiteral("The analyser's port is not open.")});
    QCOMPARE(mainWindow.table().pointCount(), 11);
}

void TestConnection::aboutTellsVersionPortAndSettings() {
    ScriptedLink link{[](const QByteArray&, int) { return replyFor(205, 0); }};
    RecordingReporter reporter;
    Quendral module{link, reporter};
    AppSettings settings;
    SweepDocument document;
    MainWindow mainWindow{module, settings, document};
    Connection connection(module, mainWindow);
    Session session(module, mainWindow, settings, nullptr, &connection);
    mainWindow.show();
    QVERIFY(mainWindow.findChild<QAction*>("Help_AboutQt"));
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("About Quendral"));
        shown = box->text();
        box->accept();
    });
    mainWindow.findChild<QAction*>("Help_About")->trigger();
    for (const QString& part : {QStringLiteral("Quendral ") + display::programVersion(), QStringLiteral("Qt version: ") + qVersion(),
                                QStringLiteral("Port in use: the built-in simulated analyser"),
                                QStringLiteral("Settings: ") + settings.location(),
                                QStringLiteral("GNU General Public License, version 3 or later")})
        QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral(" not in: ") + shown));
}

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
