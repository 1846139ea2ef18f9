// Finding the analyser's port, losing it and finding it again: what the user is told, the title,
// "&Reconnect", and the sweep on screen, against quendral-sim on a pseudo-terminal.
#include "app/connection.h"
#include "app/noanalyserdialog.h"
#include "app/portchooser.h"
#include "app/portlist.h"
#include "app/session.h"
#include "files/sweepfile.h"
#include "link/analysersession.h"
#include "link/linkswitch.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindowrig.h"
#include "ports/portconnector.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"
#include "simserver.h"
#include "ui/texts/displaytexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>

using Attempts = QList<PortProbe::Attempt>;
// Puts the program's own classes together as at a start and checks what the user would see when
// the analyser's port is missing, lost, found again or chosen by hand. Most tests build a Program
// on a port path, call connectPort, and take the analyser away or bring it back by stopping and
// restarting a SimServer on the same link path. The result is then read from the window title, the
// connection's state, the reporter's messages, the `told` list and the sweep table. Other tests
// take single parts alone: the wording of failures, the order in which ports are tried, and the
// lines of the port list.
Q_DECLARE_METATYPE(PortEntry)

namespace {
// The program as it starts with --port `portPath`, its settings in a folder of its own, and the
// simulated analyser in process for when it is chosen instead.
struct Program {
    // The order of the members matters: they are built from top to bottom, and later ones hold
    // references to earlier ones. `serial` needs `port`, `analyser` needs `link` and `reporter`,
    // `window` needs `analyser`, and `connection`, which needs nearly all of them, comes last and
    // is destroyed first.
    QSerialPort port;
    SerialPortLink serial{port};
    // The analyser session talks through this switch and not straight to `serial`, so the
    // connection can put the simulated link behind it while the session and the window stay the
    // same.
    LinkSwitch link;
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
    mainwindowrig::Window window{analyser, QString(), false};
    // These three only give short names to parts of `window`, so they must stay below it.
    AppSettings& settings = window.settings;
    SweepDocument& document = window.document;
    MainWindow& mainWindow = *window.form;
    StartOptions options;
    PortConnector connector;
    SimulatedAnalyser simulator{*AntennaModel::fromName(QStringLiteral("dipole")), true};
    SimulatedLink simulated{simulator};
    // What the connection tells the user through its callback, one entry per call: the message, a
    // line break, then the details. This is apart from `reporter`, which collects what the
    // analyser session reports.
    QStringList told;
    Connection connection;
    explicit Program(const QString& portPath)
        : options(onePort(portPath)), connector(port, options, settings),
          connection(
              analyser, mainWindow, connector, link, serial,
              [this]() -> AnalyserLink& { return simulated; },
              [this](const QString& message, const QString& details) {
                  told << message + "\n" + details;
              }) {}

  private:
    // Static because it runs in the constructor's initialiser list, before the other members
    // exist.
    static StartOptions onePort(const QString& portPath) {
        StartOptions o;
        o.source = StartOptions::Source::OnePort;
        o.port = portPath;
        return o;
    }
};

// The fixed front part of the window title; the tests append the connection's part, such as " -
// Port lost".
const QString MainTitle = QString::fromUtf16(display::MainWindowTitle);

// 14 to 15 MHz in 100 kHz steps.
void chooseShortSweep(MainWindow& mainWindow) {
    // Eleven points in all: 14.0, 14.1 and so on up to 15.0, in rows 0 to 10 of the table. The
    // tests below count on that number.
    mainWindow.controls().selectStartText(QStringLiteral("14"));
    mainWindow.controls().selectEndText(QStringLiteral("15"));
    QTest::mouseClick(mainWindow.findChild<QAbstractButton*>(QStringLiteral("StepOption_5")),
                      Qt::LeftButton);
}
} // namespace

class TestConnection : public QObject {
    Q_OBJECT
  private slots:
    void noPortDetails_data();
    void noPortDetails();
    void missingPortNamesTheSystemsReason();
    void detailsWrapOnlyBetweenWords();
    void lastAnsweringPortIsTriedFirst();
    void reconnectAfterTheAnalyserComesBack();
    void unpluggedWhileIdleIsNoticed();
    void lostPortIsTakenBackByItself();
    void offlineStartLoadsTheNamedFile();
    void offlineStartOffersChoices_data();
    void offlineStartOffersChoices();
    void portListLines_data();
    void portListLines();
    void chosenPortIsProbedAndRemembered();
    void chosenPortThatFailsGivesTheOldOneBack();
    void aboutTellsVersionPortAndSettings();
};

using Attempt = PortProbe::Attempt;
// The defaults describe a port that could not be opened, with no reason known. `back` counts the
// characters that came in time, `late` those that came after the time was up; both have a meaning
// only when `opened` is true.
Attempt attempt(const char* port, bool opened = false, int back = 0, int late = 0,
                const char* reason = "") {
    Attempt a;
    a.port = QString::fromLatin1(port);
    a.opened = opened;
    a.charactersBack = back;
    a.charactersLate = late;
    a.reason = QString::fromLatin1(reason);
    return a;
}

void TestConnection::noPortDetails_data() {
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<Attempts>("attempts");
    QTest::addColumn<QString>("details");
    QTest::newRow("nothing to try")
        << QStringList{} << Attempts{} << "No serial port was there to try.";
    // One port for each kind of failure, each with a line of its own in the order tried: not
    // opened, opened but silent, and opened with 3 characters where 8 were expected.
    QTest::newRow("every port tried")
        << QStringList{}
        << Attempts{attempt("/dev/ttyS0", false, 0, 0, "No such file or directory"),
                    attempt("/dev/ttyS1", true), attempt("/dev/ttyUSB0", true, 3)}
        << "/dev/ttyS0 could not be opened: No such file or directory.\n"
           "Nothing came back from /dev/ttyS1 within half a second.\n"
           "3 characters came back from /dev/ttyUSB0; the analyser answers with 8.";
    // A single character takes the singular, "1 character came".
    QTest::newRow("one character")
        << QStringList{} << Attempts{attempt("/dev/ttyUSB0", true, 1)}
        << "1 character came back from /dev/ttyUSB0; the analyser answers with 8.";
    // Nothing in time but 8 characters late: this must read as a late answer and not as silence,
    // since there is something on that port.
    QTest::newRow("too late")
        << QStringList{} << Attempts{attempt("/dev/ttyUSB0", true, 0, 8)}
        << "/dev/ttyUSB0 answered too late, after the half second the analyser has to answer in.";
    // Without a reason the sentence ends after "opened", with no colon left hanging.
    QTest::newRow("no reason known") << QStringList{} << Attempts{attempt("/dev/ttyUSB7")}
                                     << "/dev/ttyUSB7 could not be opened.";
    const QString denied = QStringLiteral("/dev/ttyUSB0 could not be opened: permission denied.");
    const QString held = QStringLiteral("/dev/ttyS0 is held by getty (process 9).");
    // Both ports are also among the attempts, with the system's plain reasons, yet only the
    // refusals are shown. They say more about the same failure, and each port should be named
    // once.
    QTest::newRow("refused, with the cure")
        << QStringList{held, denied}
        << Attempts{attempt("/dev/ttyS0", false, 0, 0, "Device or resource busy"),
                    attempt("/dev/ttyUSB0", false, 0, 0, "Permission denied")}
        << held + "\n" + denied;
}

void TestConnection::noPortDetails() {
    QFETCH(QStringList, refusals);
    QFETCH(Attempts, attempts);
    QFETCH(QString, details);
    QCOMPARE(PortConnector::failureDetails(refusals, attempts), details);
}

// --port on a path that is not there: the system's own words for why.
void TestConnection::missingPortNamesTheSystemsReason() {
    QTemporaryDir dir;
    // The folder is new and empty, so nothing can exist under this name on whatever machine the
    // test runs.
    Program program(dir.filePath(QStringLiteral("ttyGONE")));
    QVERIFY(!program.connection.connectPort());
    QCOMPARE(program.connection.failureDetails(),
             dir.filePath(QStringLiteral("ttyGONE")) +
                 " could not be opened: No such file or directory.");
}

// Laid out as narrow as a line of a small dialog, no path or option is cut in two.
void TestConnection::detailsWrapOnlyBetweenWords() {
    const QString details =
        QStringLiteral("Nothing came back from /dev/ttyS2 within half a second.\n"
                       "Start it with --simulate to run without an analyser.");
    QTextDocument document;
    // wrapBetweenWords returns HTML with invisible characters in it that forbid a break inside a
    // word such as /dev/ttyS2, where a slash or hyphen would otherwise allow one.
    document.setHtml(wrapBetweenWords(details));
    document.setTextWidth(90);
    document.size(); // lays the text out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each line knows only its start and length within the block's text, so the words on it
        // are cut out of that text. The word joiner U+2060 is removed to make the tokens
        // comparable with plain strings.
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text()
                         .mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength())
                         .remove(QChar(0x2060))
                         .trimmed();
    }
    // Guards the test itself: two sentences on only a few lines would mean that the narrow width
    // had no effect, and then unbroken tokens would prove nothing.
    QVERIFY2(lines.size() > 4, qPrintable(lines.join(" | ")));
    for (const QString& token : {QStringLiteral("/dev/ttyS2"), QStringLiteral("--simulate")}) {
        // A token is whole if some single line holds it as a complete word. U+2028 is how a text
        // document stores a line break within a block, so it is turned into a space before the
        // words are split.
        bool whole = false;
        for (const QString& line : lines)
            whole = whole || line.split(QChar(0x2028))
                                 .join(' ')
                                 .split(QRegularExpression("\\s"))
                                 .contains(token);
        QVERIFY2(whole, qPrintable(token + " split in: " + lines.join(" | ")));
    }
}

void TestConnection::lastAnsweringPortIsTriedFirst() {
    QTemporaryDir dir;
    // Settings in an empty folder, so no port is remembered yet and the first list must be exactly
    // the usual one.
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
    // Each PortConnector here is a temporary. What carries over from one to the next is the
    // settings, where a successful connect() stores the port that answered.
    QVERIFY(PortConnector(port, onePort, settings).connect());
    QCOMPARE(settings.lastPort(), server.linkPath());
    QCOMPARE(PortConnector(port, probing, settings).portsToTry(),
             QStringList{server.linkPath()} + usual);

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
    QVERIFY(program.connection.connectPort());
    MainWindow& mainWindow = program.mainWindow;
    RecordingReporter& reporter = program.reporter;

    auto* reconnect = mainWindow.findChild<QAction*>(QStringLiteral("Mode_Reconnect"));
    QVERIFY(reconnect);
    QCOMPARE(mainWindow.windowTitle(), MainTitle + " - Port analyser Active");
    // Reconnect is offered only while there is something to get back, so it is disabled as long as
    // the analyser answers.
    QVERIFY(!reconnect->isEnabled());
    QCOMPARE(program.connection.portInUse(), server.linkPath());

    chooseShortSweep(mainWindow);
    // startSweep returns when the pass is over, finished or broken off, so the title and the
    // messages can be compared right after it.
    mainWindow.startSweep();
    QCOMPARE(mainWindow.windowTitle(), MainTitle + " - Port lost");
    QVERIFY(reconnect->isEnabled());
    // The message names the way back.
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY2(reporter.messages.first().startsWith("The analyser's port failed"),
             qPrintable(reporter.messages.first()));
    QVERIFY2(reporter.messages.first().contains(
                 "Mode > Reconnect tries at once, Mode > Choose Port... takes another port."),
             qPrintable(reporter.messages.first()));
    // A frequency of 0 marks the end of the points. The limit is needed for a full table, which
    // has no such mark.
    int kept = 0;
    while (kept < SweepData::Columns && mainWindow.document().table()[kept].frequencyMHz != 0)
        ++kept;
    QCOMPARE(kept, 3); // five answers: the probe, the settling exchange and three points
    // The third point, at 14.2 MHz. It is looked at again after the reconnect to show that the
    // partial sweep outlived both attempts.
    const float lastKept = mainWindow.document().table()[kept - 1].frequencyMHz;

    // Still unplugged: Reconnect tells what it tried and the way on, and leaves everything as it
    // was.
    reconnect->trigger();
    QCOMPARE(program.told.size(), 1);
    QVERIFY2(program.told.first().startsWith("No available comms port found\n" + server.linkPath() +
                                             " could not be opened: No such file or directory.\n"),
             qPrintable(program.told.first()));
    QVERIFY(program.told.first().contains("Mode > Choose Port..."));
    QCOMPARE(mainWindow.windowTitle(), MainTitle + " - Port lost");
    QVERIFY(reconnect->isEnabled());

    // Plugged back in on the same link.
    QVERIFY2(server.restart({}, &why), qPrintable(why));
    reconnect->trigger();
    // Still one entry from the failed try: a Reconnect that works shows no message.
    QCOMPARE(program.told.size(), 1);
    QCOMPARE(mainWindow.windowTitle(), MainTitle + " - Port analyser Active");
    QVERIFY(!reconnect->isEnabled());
    QCOMPARE(mainWindow.document().table()[kept - 1].frequencyMHz, lastKept);

    // And sweeps work again.
    mainWindow.startSweep();
    QCOMPARE(reporter.messages.size(), 1);
    // Row 10 holds the last of the eleven points and row 11 the end mark, so the new pass is
    // complete and nothing of the old one is left behind it.
    QCOMPARE(mainWindow.document().table()[10].frequencyMHz, 15.0f);
    QCOMPARE(mainWindow.document().table()[11].frequencyMHz, 0.0f);
}

// Unplugged between sweeps: the title says so at once, and a sweep started before the port is
// back leaves the one on screen as it is, and says how to get the analyser back.
void TestConnection::unpluggedWhileIdleIsNoticed() {
    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    Program program(server.linkPath());
    QVERIFY(program.connection.connectPort());
    MainWindow& mainWindow = program.mainWindow;
    RecordingReporter& reporter = program.reporter;
    chooseShortSweep(mainWindow);
    mainWindow.startSweep();
    QCOMPARE(mainWindow.document().table().pointCount(), 11);

    server.stop();
    // Nobody is talking to the port now, so the loss arrives through the event loop. The
    // comparison is repeated while events are handled, where a plain one would come too early.
    QTRY_COMPARE(mainWindow.windowTitle(), MainTitle + " - Port lost");
    QVERIFY(mainWindow.findChild<QAction*>(QStringLiteral("Mode_Reconnect"))->isEnabled());
    QVERIFY2(mainWindow.findChild<QLabel*>(QStringLiteral("ReadoutLine"))
                 ->text()
                 .contains(server.linkPath() + " was lost"),
             qPrintable(mainWindow.findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text()));

    mainWindow.startSweep();
    // The only message so far: the loss itself was shown in the title and the readout line,
    // without a message. The sweep is what brings one, and it names the port that is being tried
    // again.
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY(reporter.messages.first().startsWith(
        "The analyser's port is not open.\nThe program tries " + server.linkPath() +
        " again every few seconds"));
    // The refused sweep must not clear the table first; all eleven points are still there.
    QCOMPARE(mainWindow.document().table().pointCount(), 11);
}

// While the port is lost it is tried every few seconds, quietly, and taken back once the
// analyser answers on it again.
void TestConnection::lostPortIsTakenBackByItself() {
    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    Program program(server.linkPath());
    QVERIFY(program.connection.connectPort());
    MainWindow& mainWindow = program.mainWindow;
    mainWindow.show();
    // The timer runs only while the port is lost. Left running with an analyser connected, it
    // would probe a port that is in use.
    QVERIFY(!program.connection.retryTimer().isActive());

    server.stop();
    QTRY_COMPARE(program.connection.state(), Connection::State::Lost);
    QVERIFY(program.connection.retryTimer().isActive());
    QCOMPARE(program.connection.retryTimer().interval(), Connection::RetryIntervalMs);
    // Still gone: nothing is told, nothing changes.
    program.connection.retryLostPort();
    QCOMPARE(program.connection.state(), Connection::State::Lost);
    QVERIFY(program.told.isEmpty());
    QVERIFY(program.reporter.messages.isEmpty());

    QVERIFY2(server.restart({}, &why), qPrintable(why));
    program.connection.retryLostPort();
    // No waiting is needed here: retryLostPort probes and switches the state before it returns.
    QCOMPARE(program.connection.state(), Connection::State::Connected);
    QCOMPARE(mainWindow.windowTitle(), MainTitle + " - Port analyser Active");
    QVERIFY(!program.connection.retryTimer().isActive());
    // The good news goes to the readout line only; at the end of the test the reporter is still
    // empty.
    QCOMPARE(mainWindow.findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(),
             "The analyser answers again on " + server.linkPath() + ".");
    chooseShortSweep(mainWindow);
    mainWindow.startSweep();
    QCOMPARE(mainWindow.document().table().pointCount(), 11);
    // Neither the loss, the failed retry nor the return has raised a message the user would have
    // to close.
    QVERIFY(program.reporter.messages.isEmpty());
}

namespace {
// Writes a sweep of three points and returns its path. The rest of the table keeps the frequency 0
// that ends it, so three points are read back. The file is closed as `file` goes out of scope,
// before the caller opens it.
QString writeSweepFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("antenna.swp"));
    SweepData table;
    table[0] = {14.0f, 2.5f};
    table[1] = {14.5f, 1.2f};
    table[2] = {15.0f, 2.0f};
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(formatSweepFile({true, QStringLiteral(" 14"), QStringLiteral(" 15"), false}, table));
    return path;
}
} // namespace

// Started from a sweep file with no analyser plugged in: the window comes up without one, the
// file on it, and nothing in the way.
void TestConnection::offlineStartLoadsTheNamedFile() {
    QTemporaryDir dir;
    Program program(dir.filePath(QStringLiteral("ttyGONE")));
    QVERIFY(!program.connection.connectPort());
    // Built after the program and so destroyed before it, since it works on the program's window,
    // settings and connection.
    Session session(program.analyser, program.mainWindow, program.settings, &program.port,
                    &program.connection);
    SweepFileCommands files(program.document, program.settings, &program.mainWindow);
    program.mainWindow.attach(files);
    program.mainWindow.show();
    // Given a path, begin() loads the file and opens no dialog, although there is no analyser.
    session.begin(writeSweepFile(dir), files);
    QCOMPARE(program.mainWindow.windowTitle(), MainTitle + " - No analyser");
    QCOMPARE(program.document.details().points().size(), size_t(3));
    // choices() is null when no dialog is up. The modal widget is checked as well, so that no
    // other box can stand in front of the loaded sweep.
    QVERIFY(!session.choices());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(program.reporter.messages.isEmpty());

    // What needs the analyser says what to do instead.
    program.mainWindow.startSweep();
    QCOMPARE(program.reporter.messages.size(), 1);
    QVERIFY2(program.reporter.messages.first().contains("Mode > Choose Port... finds the analyser"),
             qPrintable(program.reporter.messages.first()));
    // The second command that needs the analyser adds its own message, which makes two.
    program.mainWindow.findChild<QAction*>(QStringLiteral("Mode_Calibrate"))->trigger();
    QCOMPARE(program.reporter.messages.size(), 2);
    QVERIFY(program.mainWindow.isVisible());
    QCOMPARE(program.document.details().points().size(), size_t(3));
}

// Registered for the `state` column of the table that follows.
Q_DECLARE_METATYPE(Connection::State)

void TestConnection::offlineStartOffersChoices_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Connection::State>("state");
    QTest::addColumn<QString>("caption");
    QTest::newRow("work offline") << "Offline" << Connection::State::Offline << " - No analyser";
    QTest::newRow("simulated analyser")
        << "Simulator" << Connection::State::Simulated << " - Port SIM Active";
    // The path is still missing when Retry probes it again, so the state stays Offline.
    QTest::newRow("retry, still none") << "Retry" << Connection::State::Offline << " - No analyser";
}

// Started without a file and without an analyser: the window is up, and a dialog over it says
// what was tried and offers the ways on.
void TestConnection::offlineStartOffersChoices() {
    QFETCH(QString, button);
    QFETCH(Connection::State, state);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    Program program(dir.filePath(QStringLiteral("ttyGONE")));
    QVERIFY(!program.connection.connectPort());
    Session session(program.analyser, program.mainWindow, program.settings, &program.port,
                    &program.connection);
    SweepFileCommands files(program.document, program.settings, &program.mainWindow);
    program.mainWindow.show();
    // An empty path means that no file was named, and with no analyser either, the dialog comes
    // up. begin() returns while it is open, so the test can go on to click in it.
    session.begin(QString(), files);
    NoAnalyserDialog* choices = session.choices();
    QVERIFY(choices);
    QVERIFY(choices->isVisible());
    QVERIFY(program.mainWindow.isVisible());
    // The details are HTML with word joiners in it, so both are stripped before they are searched
    // for plain text.
    const QString details =
        QTextDocumentFragment::fromHtml(choices->details()).toPlainText().remove(QChar(0x2060));
    QVERIFY2(details.contains("ttyGONE could not be opened: No such file or directory."),
             qPrintable(details));
    // All five ways on must be there; ChoosePort and Quit are only looked for in this test, not
    // clicked.
    for (const char* name : {"Retry", "ChoosePort", "Simulator", "Offline", "Quit"})
        QVERIFY2(choices->findChild<QPushButton*>(QLatin1String(name)), name);

    QTest::mouseClick(choices->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(program.connection.state(), state);
    QCOMPARE(program.mainWindow.windowTitle(), MainTitle + caption);
    // Retry that finds nothing leaves the dialog up, with what it found; the others close it.
    QCOMPARE(session.choices() != nullptr, button == "Retry");
    // The title alone does not prove that the link was switched. A full sweep of eleven points
    // without a message does, since the serial port never opened.
    if (state == Connection::State::Simulated) {
        chooseShortSweep(program.mainWindow);
        program.mainWindow.startSweep();
        QCOMPARE(program.mainWindow.document().table().pointCount(), 11);
        QVERIFY(program.reporter.messages.isEmpty());
    }
}

void TestConnection::portListLines_data() {
    QTest::addColumn<PortEntry>("entry");
    QTest::addColumn<QString>("line");
    // The path, then the description, the maker and the USB ids, the ids in hexadecimal.
    QTest::newRow("usb adapter") << PortEntry{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403,
                                              0x6001}
                                 << "/dev/ttyUSB0   FT232R USB UART, FTDI, USB 0403:6001";
    // With no description, maker or ids the line is the path alone, without trailing spaces or
    // commas.
    QTest::newRow("serial line") << PortEntry{"/dev/ttyS0", "", "", {}, {}} << "/dev/ttyS0";
    // A maker equal to the description is not said twice. The ids are padded to four digits, so
    // 0x43 becomes 0043.
    QTest::newRow("maker as description")
        << PortEntry{"/dev/ttyACM0", "Arduino", "Arduino", 0x2341, 0x43}
        << "/dev/ttyACM0   Arduino, USB 2341:0043";
}

void TestConnection::portListLines() {
    QFETCH(PortEntry, entry);
    QFETCH(QString, line);
    QCOMPARE(portlist::describe(entry), line);
}

// Mode > Choose Port...: the system's ports listed, the remembered one chosen first, a typed path
// probed as at the start; a port that does not answer says why, one that does is remembered.
void TestConnection::chosenPortIsProbedAndRemembered() {
    const QList<PortEntry> ports{{"/dev/ttyS0", "", "", {}, {}},
                                 {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403, 0x6001}};
    // With nothing remembered the USB adapter in row 1 is preferred to the plain serial line above
    // it. A remembered port that is in the list wins over that, and an empty list gives -1, which
    // in a list widget means no current row.
    QCOMPARE(portlist::preferredRow(ports, QString()), 1);
    QCOMPARE(portlist::preferredRow(ports, "/dev/ttyS0"), 0);
    QCOMPARE(portlist::preferredRow({}, QString()), -1);

    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    QTemporaryDir dir;
    Program program(dir.filePath(QStringLiteral("ttyGONE")));
    QVERIFY(!program.connection.connectPort());
    // The chooser knows nothing of the connection itself: the first callback probes a port and
    // says whether it answered, the second supplies the reason when it did not.
    PortChooser chooser(
        ports, QString(), [&](const QString& port) { return program.connection.choosePort(port); },
        [&] { return program.connection.failureDetails(); }, &program.mainWindow);
    QCOMPARE(chooser.list()->count(), 2);
    QCOMPARE(chooser.list()->currentRow(), 1);
    // The path field follows the chosen row. tryChosen() takes its port from this field, so a path
    // outside the list can be typed.
    QCOMPARE(chooser.pathField()->text(), "/dev/ttyUSB0");

    const QString missing = dir.filePath(QStringLiteral("ttyNONE"));
    chooser.pathField()->setText(missing);
    chooser.tryChosen();
    // Rejected is also the value a dialog starts with, so this says that the failed port did not
    // close the chooser as a success and the user can try another.
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    const QString outcome = QTextDocumentFragment::fromHtml(chooser.outcome()->text())
                                .toPlainText()
                                .remove(QChar(0x2060));
    QVERIFY2(outcome.contains(missing + " could not be opened: No such file or directory."),
             qPrintable(outcome));
    // The failed choice leaves the state as it was; no port was in use before, so there is none to
    // be lost.
    QCOMPARE(program.connection.state(), Connection::State::Offline);

    chooser.pathField()->setText(server.linkPath());
    chooser.tryChosen();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(program.connection.state(), Connection::State::Connected);
    QCOMPARE(program.mainWindow.windowTitle(), MainTitle + " - Port analyser Active");
    // Choosing a port by hand stores it just as a successful start does, though the program was
    // started with another path.
    QCOMPARE(program.settings.lastPort(), server.linkPath());
    // Offered first next time.
    PortChooser again(
        ports, program.settings.lastPort(), [](const QString&) { return false; },
        [] { return QString(); }, nullptr);
    QCOMPARE(again.pathField()->text(), server.linkPath());
}

// A port chosen while the analyser answers on another: where the chosen one does not answer, the
// one in use is taken back; where that has gone too, the port is lost, as the title and every
// command then say.
void TestConnection::chosenPortThatFailsGivesTheOldOneBack() {
    SimServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    QTemporaryDir dir;
    Program program(server.linkPath());
    QVERIFY(program.connection.connectPort());
    const QString missing = dir.filePath(QStringLiteral("ttyNONE"));
    // False, although the analyser is connected again afterwards: the result speaks of the chosen
    // port, not of the one taken back.
    QVERIFY(!program.connection.choosePort(missing));
    QCOMPARE(program.connection.state(), Connection::State::Connected);
    QCOMPARE(program.mainWindow.windowTitle(), MainTitle + " - Port analyser Active");
    // The details must still name the port that failed; taking back the old one may not overwrite
    // them with its own outcome.
    QCOMPARE(program.connection.failureDetails(),
             missing + " could not be opened: No such file or directory.");
    // The state and the title could be right with the port closed, so the session is asked too
    // whether it can be used.
    QVERIFY(program.analyser.portReady());

    server.stop();
    // Now both fail: first the chosen port, then the old one, whose link path went with the
    // server.
    QVERIFY(!program.connection.choosePort(missing));
    QCOMPARE(program.connection.state(), Connection::State::Lost);
    QCOMPARE(program.mainWindow.windowTitle(), MainTitle + " - Port lost");
    QVERIFY(!program.analyser.portReady());
    // A port that did not answer is never remembered, so the next start still tries the one that
    // last did.
    QCOMPARE(program.settings.lastPort(), server.linkPath());
}

void TestConnection::aboutTellsVersionPortAndSettings() {
    // Answers whatever is sent with the same reply, so the window has a working analyser without
    // any port.
    ScriptedLink link{[](const QByteArray&, int) { return replyFor(205, 0); }};
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
    AppSettings settings;
    SweepDocument document;
    MainWindow mainWindow{analyser, settings, document};
    // Made without a connector or serial link, the connection has no port to name, and the box is
    // expected to speak of the built-in simulated analyser.
    Connection connection(analyser, mainWindow);
    Session session(analyser, mainWindow, settings, nullptr, &connection);
    mainWindow.show();
    QVERIFY(mainWindow.findChild<QAction*>("Help_AboutQt"));
    QString shown;
    // Queued before the action is triggered, because the box is modal and trigger() does not
    // return until it is closed. The timer fires inside the box's own event loop, copies the text
    // and closes it; otherwise the test would hang.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("About Quendral"));
        shown = box->text();
        box->accept();
    });
    mainWindow.findChild<QAction*>("Help_About")->trigger();
    // `shown` is filled by now, as the box was read before trigger() returned. Parts are searched
    // for one by one, so their order and the text between them may change.
    for (const QString& part : {QStringLiteral("Quendral ") + display::programVersion(),
                                QStringLiteral("Qt version: ") + qVersion(),
                                QStringLiteral("Port in use: the built-in simulated analyser"),
                                QStringLiteral("Settings: ") + settings.location(),
                                QStringLiteral("GNU General Public License, version 3 or later")})
        QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral(" not in: ") + shown));
}

// These tests show windows and dialogs, so they need a full QApplication.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
