// A sweep from the main window's Start button through a real serial port, against quendral-sim
// on a pseudo-terminal: what the table holds must be what the simulated analyser's model gives.
#include "link/analysersession.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/mainwindow.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"
#include "sim/simulatedanalyser.h"
#include "simserver.h"
#include "sweepdata/sweepplan.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The main window on quendral-sim over a real serial port, set to sweep 14 to 15 MHz in steps of
// 100 kHz (a settling exchange and 11 points a pass) in the display mode chosen.
struct SerialRig {
    explicit SerialRig(const QStringList& simArguments) : server(simArguments) {}
    bool open(bool linear, QString* why) {
        if (!server.start(why))
            return false;
        if (!openAsTheApplication(port, server.linkPath())) {
            *why = port.errorString();
            return false;
        }
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            *why = QStringLiteral("the main window was not shown");
            return false;
        }
        auto* startList = form.findChild<QComboBox*>(QStringLiteral("StartList"));
        auto* endList = form.findChild<QComboBox*>(QStringLiteral("EndList"));
        startList->setCurrentIndex(startList->findText(QStringLiteral("14")));
        endList->setCurrentIndex(endList->findText(QStringLiteral("15")));
        QTest::mouseClick(form.findChild<QRadioButton*>(QStringLiteral("StepOption_5")),
                          Qt::LeftButton);
        const QString display =
            linear ? QStringLiteral("DisplayOption_0") : QStringLiteral("DisplayOption_1");
        QTest::mouseClick(form.findChild<QRadioButton*>(display), Qt::LeftButton);
        return true;
    }
    void start() {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("StartButton")),
                          Qt::LeftButton);
    }

    SimServer server;
    QSerialPort port;
    SerialPortLink link{port};
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
    // A settings file of the fixture's own: nothing one test remembers reaches the next.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("quendral.ini"))};
    SweepDocument document;
    MainWindow form{analyser, settings, document};
};
} // namespace

class TestSweepSerial : public QObject {
    Q_OBJECT
  private slots:
    void storedValuesFollowTheModel_data();
    void storedValuesFollowTheModel();
    void lateReplyShiftsNoPointOfTheNextSweep();
};

void TestSweepSerial::storedValuesFollowTheModel_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("report");
    QTest::newRow("dipole, logarithmic")
        << "dipole" << false << QStringList{}
        << "Frequency sweep from 14 to 15 MHz   -   Lowest SWR 1.2 at 14.2 MHz";
    QTest::newRow("multiband, linear, replies in pieces")
        << "multiband" << true << QStringList{"--pieces"}
        << "Frequency sweep from 14 to 15 MHz   -   Lowest SWR 1.2 at 14.2 MHz";
    QTest::newRow("open line, linear, paced")
        << "open" << true << QStringList{"--paced"}
        << "Frequency sweep from 14 to 15 MHz   -   Lowest SWR 100.0 at 14.0 MHz";
}

void TestSweepSerial::storedValuesFollowTheModel() {
    QFETCH(QString, model);
    QFETCH(bool, linear);
    QFETCH(QStringList, options);
    QFETCH(QString, report);
    SerialRig rig(QStringList{"--model", model} + options);
    QString why;
    QVERIFY2(rig.open(linear, &why), qPrintable(why));
    rig.start();
    QCOMPARE(rig.reporter.messages, QStringList{});

    // The model answers each command as it would in this process.
    SimulatedAnalyser oracle(*AntennaModel::fromName(model));
    const SweepData& table = rig.form.document().table();
    QCOMPARE(table.pointCount(), 11);
    QStringList commands{protocol::wordText(*protocol::frequencyWord(14000))};
    for (int k = 0; k < 11; ++k) {
        const double f = 14 + k * 0.1;
        const QString command = protocol::wordText(*protocol::frequencyWord(f * 1000));
        commands << command;
        const auto reading =
            protocol::decodeReply(QString::fromLatin1(*oracle.respond(command.toLatin1())));
        QVERIFY(reading);
        QCOMPARE(table[k].frequencyMHz, static_cast<float>(f));
        QCOMPARE(table[k].value, static_cast<float>(sweepplan::plottedValue(reading->swr, linear)));
    }
    QCOMPARE(rig.form.findChild<QLabel*>(QStringLiteral("Heading"))->text(), report);

    rig.server.stop();
    QFile log(rig.server.logPath());
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromLatin1(log.readAll()).split(u'\n', Qt::SkipEmptyParts), commands);
}

void TestSweepSerial::lateReplyShiftsNoPointOfTheNextSweep() {
    // The fifth word's reply comes 1.2 seconds late: the first sweep ends in the timeout, and
    // every point of the next one is the model's answer to its own word.
    SerialRig rig(QStringList{"--model", "multiband", "--late-at", "5"});
    // The user reads the message while the late reply comes in.
    rig.reporter.onMessage = [&rig](const QString&) {
        QElapsedTimer reading;
        reading.start();
        while (rig.port.bytesAvailable() < 8 && reading.elapsed() < 5000)
            rig.port.waitForReadyRead(50);
    };
    QString why;
    QVERIFY2(rig.open(true, &why), qPrintable(why));

    rig.start();
    QCOMPARE(rig.reporter.messages, QStringList{"Timeout on response from PIC"});
    QCOMPARE(rig.port.bytesAvailable(), qint64(8));
    rig.start();
    QCOMPARE(rig.reporter.messages.size(), 1);
    QCOMPARE(rig.analyser.staleCharactersDropped(), qint64(8));

    SimulatedAnalyser oracle(*AntennaModel::fromName(QStringLiteral("multiband")));
    const SweepData& table = rig.form.document().table();
    QCOMPARE(table.pointCount(), 11);
    for (int k = 0; k < 11; ++k) {
        const double f = 14 + k * 0.1;
        const QString command = protocol::wordText(*protocol::frequencyWord(f * 1000));
        const auto reading =
            protocol::decodeReply(QString::fromLatin1(*oracle.respond(command.toLatin1())));
        QCOMPARE(table[k].frequencyMHz, static_cast<float>(f));
        QCOMPARE(table[k].value, static_cast<float>(sweepplan::plottedValue(reading->swr, true)));
    }
}

QTEST_MAIN(TestSweepSerial)
#include "tst_sweepserial.moc"
