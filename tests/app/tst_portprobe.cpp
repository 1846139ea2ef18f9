// Looking for the analyser on a port: quendral-sim on a pseudo-terminal, named by its link, plays
// the analyser and the devices that are not one.
#include "ports/portprobe.h"
#include "simserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestPortProbe : public QObject {
    Q_OBJECT
  private slots:
    void probe_data();
    void probe();
    void missingPortIsPassedOverSilently();
    void onlySerialDevicesGetTheHolderHint();
    void portCaption_data();
    void portCaption();
    void candidatesBeginWithTheFourFirstPorts();
};

void TestPortProbe::probe_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("late"); // the reply came, but after the half second
    QTest::newRow("the analyser") << QStringList{} << true << false;
    QTest::newRow("the analyser, paced") << QStringList{"--paced"} << true << false;
    QTest::newRow("a reply in pieces") << QStringList{"--pieces"} << true << false;
    QTest::newRow("a device that echoes") << QStringList{"--echo"} << true << false;
    QTest::newRow("nothing answers") << QStringList{"--silent"} << false << false;
    QTest::newRow("nine characters") << QStringList{"--reply-length", "9"} << false << false;
    QTest::newRow("seven characters") << QStringList{"--reply-length", "7"} << false << false;
    QTest::newRow("eight characters after 580 ms")
        << QStringList{"--delay", "580"} << false << true;
}

void TestPortProbe::probe() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, taken);
    QFETCH(bool, late);
    SimServer server(arguments);
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));

    QSerialPort port;
    PortProbe probe(port);
    QElapsedTimer clock;
    clock.start();
    const bool found = probe.probePort(server.linkPath());
    const qint64 waited = clock.elapsed();

    QCOMPARE(found, taken);
    QCOMPARE(port.isOpen(), taken);
    QCOMPARE(probe.attempts().last().charactersLate > 0, late);
    QCOMPARE(probe.refusals(), QStringList{});
    if (taken) {
        QCOMPARE(PortProbe::portCaption(server.linkPath()),
                 QStringLiteral(" - Port analyser Active"));
        QCOMPARE(port.baudRate(), 38400);
        QCOMPARE(port.dataBits(), QSerialPort::Data8);
        QCOMPARE(port.parity(), QSerialPort::NoParity);
        QCOMPARE(port.stopBits(), QSerialPort::OneStop);
        // The port is left as the analyser's link found it: nothing more waiting to be read.
        QVERIFY(!port.waitForReadyRead(50));
    } else {
        // Given up only after the whole half second.
        QVERIFY2(waited >= PortProbe::AnswerWaitMs, qPrintable(QString::number(waited)));
    }
    server.stop();
    QFile log(server.logPath());
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(log.readAll(), QByteArray("016C16C2\n"));
}

void TestPortProbe::missingPortIsPassedOverSilently() {
    QSerialPort port;
    PortProbe probe(port);
    QVERIFY(!probe.probePort(QStringLiteral("/nonexistent/ttyQ9")));
    QVERIFY(!port.isOpen());
    QCOMPARE(probe.refusals(), QStringList{});
}

// A file that is no serial line is never "held" by anyone, however many programs have it open.
void TestPortProbe::onlySerialDevicesGetTheHolderHint() {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QFile null(QStringLiteral("/dev/null"));
    QVERIFY(null.open(QIODevice::ReadOnly));
    for (const QString& path : {QStringLiteral("/dev/null"), plain.fileName()}) {
        QVERIFY(!isSerialDevice(path));
        QCOMPARE(programHolding(path), QString());
        QSerialPort port;
        PortProbe probe(port);
        QVERIFY(!probe.probePort(path));
        for (const QString& refusal : probe.refusals())
            QVERIFY2(!refusal.contains(QStringLiteral("held by")), qPrintable(refusal));
    }
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(isSerialDevice(QString::fromLocal8Bit(::ptsname(master))));
    ::close(master);
}

void TestPortProbe::portCaption_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("caption");
    QTest::newRow("numbered port") << "COM2"
                                   << " - Port COM2 Active";
    QTest::newRow("device path") << "/dev/ttyUSB0"
                                 << " - Port ttyUSB0 Active";
    QTest::newRow("link to a pseudo-terminal") << "/tmp/q/analyser"
                                               << " - Port analyser Active";
}

void TestPortProbe::portCaption() {
    QFETCH(QString, port);
    QFETCH(QString, caption);
    QCOMPARE(PortProbe::portCaption(port), caption);
}

void TestPortProbe::candidatesBeginWithTheFourFirstPorts() {
    const QStringList ports = PortProbe::candidatePorts();
    QVERIFY(ports.size() >= 4);
#ifdef Q_OS_WIN
    QCOMPARE(ports.mid(0, 4), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
#else
    QCOMPARE(ports.mid(0, 4),
             (QStringList{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}));
#endif
}

QTEST_GUILESS_MAIN(TestPortProbe)
#include "tst_portprobe.moc"
