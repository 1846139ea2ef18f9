// The serial link and the session's exchange over a real serial port, against quendral-sim on a
// pseudo-terminal.
#include "link/analysersession.h"
#include "link/serial/serialportlink.h"
#include "scriptedlink.h"
#include "sim/simulatedanalyser.h"
#include "simserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTest>

#include <ctime>

namespace {

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// What the simulated analyser answers to the command for `kHz`, worked out in this process.
QString expectedReply(SimulatedAnalyser& simulator, double kHz) {
    return QString::fromLatin1(
        simulator.respond(protocol::wordText(*protocol::frequencyWord(kHz)).toLatin1()).value());
}

} // namespace

// A server, the port opened on it as the application opens it, and the analyser session on top.
struct Bench {
    explicit Bench(const QStringList& arguments) : server(arguments) {}
    bool start(QString* why) {
        if (!server.start(why))
            return false;
        if (!openAsTheApplication(port, server.linkPath())) {
            *why = port.errorString();
            return false;
        }
        return true;
    }
    SimServer server;
    QSerialPort port;
    SerialPortLink link{port};
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
};

#define START_BENCH(name, arguments)                                                               \
    Bench name(arguments);                                                                         \
    {                                                                                              \
        QString why;                                                                               \
        QVERIFY2(name.start(&why), qPrintable(why));                                               \
    }

class TestSerialSim : public QObject {
    Q_OBJECT
  private slots:
    void exchangesDecode_data();
    void exchangesDecode();
    void wrongRepliesTimeOut_data();
    void wrongRepliesTimeOut();
    void lateReplyAnswersNoLaterWord();
    void badCharacterIsReportedAndTheProgramGoesOn();
    void vanishingDeviceEndsTheWait_data();
    void vanishingDeviceEndsTheWait();
    void logListsCommandsAcrossReopening();
    void babblingDeviceIsHeldInBounds_data();
    void babblingDeviceIsHeldInBounds();
};

void TestSerialSim::exchangesDecode_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("noise");
    QTest::newRow("dipole") << QStringList{} << "dipole" << false;
    QTest::newRow("dummy load, paced")
        << QStringList{"--model", "dummy", "--paced"} << "dummy" << false;
    QTest::newRow("open line, delayed")
        << QStringList{"--model", "open", "--delay", "30"} << "open" << false;
    QTest::newRow("multiband, noisy")
        << QStringList{"--model", "multiband", "--noise", "--seed", "7"} << "multiband" << true;
    QTest::newRow("in pieces") << QStringList{"--pieces"} << "dipole" << false;
    QTest::newRow("in pieces, paced") << QStringList{"--pieces", "--paced"} << "dipole" << false;
}

void TestSerialSim::exchangesDecode() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, model);
    QFETCH(bool, noise);
    START_BENCH(b, arguments);
    SimulatedAnalyser oracle(*AntennaModel::fromName(model), noise, 7);

    QVERIFY2(!b.port.waitForReadyRead(50), "the analyser spoke before it was asked");
    for (const double kHz : {14200.0, 3600.0, 28500.0, 1000.0}) {
        const ExchangeOutcome outcome = b.analyser.exchange(kHz);
        QVERIFY2(outcome.ok(), qPrintable(b.reporter.messages.join('\n')));
        QCOMPARE(outcome.sent, protocol::wordText(*protocol::frequencyWord(kHz)));
        QCOMPARE(outcome.reply, expectedReply(oracle, kHz));
        QCOMPARE(outcome.reading->swr, protocol::decodeReply(outcome.reply)->swr);
    }
    QCOMPARE(b.reporter.messages, QStringList{});
    QCOMPARE(b.reporter.beeps, 0);
}

void TestSerialSim::wrongRepliesTimeOut_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("received");
    // One row waits the session's own second; the others make the same exchange over the same
    // port with a shorter limit, the lengths being told on the scripted link's clock as well.
    QTest::newRow("seven characters") << QStringList{"--reply-length", "7"} << 250 << 7;
    QTest::newRow("nine characters") << QStringList{"--reply-length", "9"} << 250 << 9;
    QTest::newRow("nine characters in pieces, the full second")
        << QStringList{"--reply-length", "9", "--pieces"} << 1000 << 9;
    QTest::newRow("silent") << QStringList{"--silent"} << 250 << 0;
}

void TestSerialSim::wrongRepliesTimeOut() {
    QFETCH(QStringList, arguments);
    QFETCH(int, limitMs);
    QFETCH(int, received);
    START_BENCH(b, arguments);

    QElapsedTimer clock;
    clock.start();
    ExchangeOutcome outcome;
    if (limitMs == protocol::ReplyWaitMs) {
        outcome = b.analyser.exchange(14200);
    } else {
        AnalyserExchange exchange(b.link);
        outcome = exchange.exchange(14200, limitMs);
        b.analyser.tell(outcome);
    }
    // The wait gives up only after its full limit.
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= limitMs, qPrintable(QString::number(waited)));
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(outcome.reply.size(), received);
    // Too many characters are told apart from too few.
    QCOMPARE(b.reporter.messages,
             QStringList{received > 8 ? "Timeout on response from PIC\nThe analyser sent more "
                                        "characters than one reply holds."
                                      : "Timeout on response from PIC"});
    QCOMPARE(b.reporter.beeps, 1);
    QVERIFY(b.port.isOpen());
}

void TestSerialSim::lateReplyAnswersNoLaterWord() {
    START_BENCH(b, (QStringList{"--late-once"}));
    SimulatedAnalyser oracle;

    QCOMPARE(b.analyser.exchange(1000).kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(b.reporter.messages, QStringList{"Timeout on response from PIC"});
    // The late reply arrives while the program is between exchanges, and is dropped before the
    // next word goes out.
    QTRY_VERIFY(b.port.bytesAvailable() >= 8);

    QCOMPARE(b.analyser.exchange(14200).reply, expectedReply(oracle, 14200));
    QCOMPARE(b.analyser.staleCharactersDropped(), qint64(8));
    QCOMPARE(b.analyser.exchange(7100).reply, expectedReply(oracle, 7100));
    QCOMPARE(b.reporter.messages.size(), 1);
    QCOMPARE(b.reporter.beeps, 1);
}

void TestSerialSim::badCharacterIsReportedAndTheProgramGoesOn() {
    START_BENCH(b, (QStringList{"--bad-char"}));

    const ExchangeOutcome outcome = b.analyser.exchange(14200);
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::InvalidReply);
    const QString reply = outcome.reply;
    QCOMPARE(reply.size(), 8);
    QCOMPARE(b.reporter.messages.size(), 1);
    const QString message = b.reporter.messages.first();
    QVERIFY2(message.startsWith("Invalid hex string "), qPrintable(message));
    QCOMPARE(message, protocol::invalidHexMessage(reply.left(4)));
    QCOMPARE(b.reporter.beeps, 0);

    // The port stays open and the next exchange is made and answered.
    QVERIFY(b.port.isOpen());
    const QString second = b.analyser.exchange(7100).reply;
    QCOMPARE(second.size(), 8);
    QVERIFY(second != reply);
    QCOMPARE(b.reporter.messages.size(), 2);
}

void TestSerialSim::vanishingDeviceEndsTheWait_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("as the command arrives") << QStringList{"--vanish-after", "1"};
    QTest::newRow("while the wait runs") << QStringList{"--vanish-after", "1", "--delay", "200"};
}

void TestSerialSim::vanishingDeviceEndsTheWait() {
    QFETCH(QStringList, arguments);
    START_BENCH(b, arguments);
    QVERIFY(b.analyser.exchange(14200).ok());

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpuMs();
    const ExchangeOutcome outcome = b.analyser.exchange(7100);
    const double cpuMs = processCpuMs() - cpuBefore;
    const double wallMs = double(clock.nsecsElapsed()) / 1e6;

    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::PortLost);
    // Blocked in the wait, not polling: a spinning wait burns as much processor time as it lasts.
    QVERIFY2(cpuMs < wallMs / 2 + 20,
             qPrintable(QStringLiteral("%1 ms of processor in %2 ms").arg(cpuMs).arg(wallMs)));
    QCOMPARE(b.reporter.messages.size(), 1);
    QVERIFY2(b.reporter.messages.first() != "Timeout on response from PIC",
             qPrintable(b.reporter.messages.first()));
    QCOMPARE(b.reporter.beeps, 0);
    QVERIFY(!b.port.isOpen());

    // Later exchanges are refused, each with its report, and nothing more is written.
    QCOMPARE(b.analyser.exchange(7100).kind, ExchangeOutcome::Kind::PortLost);
    QCOMPARE(b.reporter.messages.size(), 2);

    QVERIFY(b.server.process().waitForFinished(5000));
    QCOMPARE(b.server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(b.server.process().exitCode(), 0);
    QVERIFY(!QFileInfo(b.server.linkPath()).isSymLink());
}

void TestSerialSim::logListsCommandsAcrossReopening() {
    START_BENCH(b, QStringList{});
    QStringList sent;
    sent << b.analyser.exchange(1000).sent;

    // Closing the port between uses must not hang the line up.
    b.port.close();
    QVERIFY2(openAsTheApplication(b.port, b.server.linkPath()), qPrintable(b.port.errorString()));
    for (const double kHz : {30.0, 60000.0}) {
        const ExchangeOutcome outcome = b.analyser.exchange(kHz);
        QVERIFY(outcome.ok());
        sent << outcome.sent;
    }

    QFile log(b.server.logPath());
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts), sent);
    QCOMPARE(sent, (QStringList{"016C16C2", "000AEC33", "55555578"}));

    // Asked to stop, the server removes its link.
    b.server.stop();
    QCOMPARE(b.server.process().exitCode(), 0);
    QVERIFY(!QFileInfo(b.server.linkPath()).isSymLink());
}

void TestSerialSim::babblingDeviceIsHeldInBounds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("at the line's rate") << QStringList{"--babble", "--paced"};
    QTest::newRow("as fast as the line takes") << QStringList{"--babble"};
}

void TestSerialSim::babblingDeviceIsHeldInBounds() {
    // A device that answers the probe and then never stops sending, while the window is idle:
    // what waits to be read stays a few replies' worth, and the program stays idle. The sample
    // spans a few of the link's reading ticks.
    constexpr int SampleMs = 5 * SerialPortLink::DrainIntervalMs;
    QFETCH(QStringList, arguments);
    START_BENCH(bench, arguments);
    QVERIFY(bench.analyser.exchange(1000).ok());
    const double cpuStart = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(SampleMs);
    const double share = (processCpuMs() - cpuStart) / double(wall.elapsed());
    // A spinning program would show a share near 1; a loaded machine only lowers ours.
    QVERIFY2(share < 0.5, qPrintable(QStringLiteral("processor share %1").arg(share)));
    QVERIFY(bench.port.bytesAvailable() <= SerialPortLink::KeptBetweenExchanges);
    const QByteArray waiting = bench.link.takeAvailable();
    QVERIFY(!waiting.isEmpty());
    QVERIFY(waiting.size() <= 2 * SerialPortLink::KeptBetweenExchanges);
    // The next exchange gets what keeps coming instead of a reply, and says so.
    QCOMPARE(bench.analyser.exchange(1000).kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(bench.reporter.messages.last(),
             QStringLiteral("Timeout on response from PIC\nThe analyser sent more characters than "
                            "one reply holds."));
}

QTEST_GUILESS_MAIN(TestSerialSim)
#include "tst_serialsim.moc"
