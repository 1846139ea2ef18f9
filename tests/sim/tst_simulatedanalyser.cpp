#include "link/protocol/protocol.h"
#include "sim/simulatedanalyser.h"
#include "sim/simulatedlink.h"

#include <QTest>

namespace {

QByteArray commandFor(double kHz) {
    return protocol::wordText(*protocol::frequencyWord(kHz)).toLatin1();
}

// The SWR the program would show for the analyser's reply at `kHz`.
double swrAt(SimulatedAnalyser& analyser, double kHz) {
    const auto reply = analyser.respond(commandFor(kHz));
    const auto reading = protocol::decodeReply(QString::fromLatin1(reply.value()));
    return reading.value().swr;
}

} // namespace

class TestSimulatedAnalyser : public QObject {
    Q_OBJECT
  private slots:
    void swr_data();
    void swr();
    void multibandDipsAtItsBands_data();
    void multibandDipsAtItsBands();
    void readingsStayInRange();
    void noiseRepeatsWithItsSeed();
    void wordsRoundTrip_data();
    void wordsRoundTrip();
    void driftGoesToAndFro_data();
    void driftGoesToAndFro();
    void driftRunsOnTheVirtualClock();
    void faultsShapeTheReply_data();
    void faultsShapeTheReply();
};

void TestSimulatedAnalyser::swr_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::newRow("dipole at resonance") << "dipole" << 14200.0 << 1.1 << 1.3;
    QTest::newRow("dipole at 7 MHz") << "dipole" << 7000.0 << 5.0 << 1e9;
    QTest::newRow("dipole at 28 MHz") << "dipole" << 28000.0 << 5.0 << 1e9;
    QTest::newRow("dummy load low") << "dummy" << 100.0 << 1.0 << 1.0;
    QTest::newRow("dummy load high") << "dummy" << 59000.0 << 1.0 << 1.0;
    QTest::newRow("open line") << "open" << 14200.0 << 100.0 << 100.0;
    QTest::newRow("open line low") << "open" << 500.0 << 100.0 << 100.0;
}

void TestSimulatedAnalyser::swr() {
    QFETCH(QString, model);
    QFETCH(double, kHz);
    QFETCH(double, least);
    QFETCH(double, most);
    SimulatedAnalyser analyser(*AntennaModel::fromName(model));
    const double swr = swrAt(analyser, kHz);
    QVERIFY2(swr >= least && swr <= most, qPrintable(QString::number(swr)));
}

void TestSimulatedAnalyser::multibandDipsAtItsBands_data() {
    QTest::addColumn<double>("centreMHz");
    for (const double centre : {3.6, 7.1, 14.2, 21.2, 28.5})
        QTest::newRow(qPrintable(QString::number(centre))) << centre;
}

void TestSimulatedAnalyser::multibandDipsAtItsBands() {
    QFETCH(double, centreMHz);
    SimulatedAnalyser analyser{AntennaModel(AntennaModel::Kind::Multiband)};
    double bestSwr = 1e9;
    double bestMHz = 0;
    for (double mhz = centreMHz - 1.0; mhz <= centreMHz + 1.0; mhz += 0.01) {
        const double swr = swrAt(analyser, mhz * 1000);
        if (swr < bestSwr) {
            bestSwr = swr;
            bestMHz = mhz;
        }
    }
    QVERIFY2(bestSwr < 1.6, qPrintable(QString::number(bestSwr)));
    QVERIFY2(std::abs(bestMHz - centreMHz) < 0.1, qPrintable(QString::number(bestMHz)));
    // Well away from every band the antenna is a poor match.
    QVERIFY(swrAt(analyser, (centreMHz + 2.0) * 1000) > 3.0);
}

void TestSimulatedAnalyser::readingsStayInRange() {
    for (const QString& name : AntennaModel::names()) {
        for (const bool noise : {false, true}) {
            SimulatedAnalyser analyser(*AntennaModel::fromName(name), noise, 3);
            for (double kHz = 0; kHz <= 90000; kHz += 250) {
                const QByteArray reply = analyser.respond(commandFor(kHz)).value();
                QCOMPARE(reply.size(), 8);
                for (const QByteArray& part : {reply.left(4), reply.mid(4)}) {
                    bool ok = false;
                    const int reading = part.toInt(&ok, 16);
                    QVERIFY(ok);
                    QVERIFY2(reading >= 0 && reading <= 1023, reply.constData());
                }
            }
        }
    }
}

void TestSimulatedAnalyser::noiseRepeatsWithItsSeed() {
    SimulatedAnalyser first(AntennaModel(), true, 42);
    SimulatedAnalyser again(AntennaModel(), true, 42);
    SimulatedAnalyser other(AntennaModel(), true, 43);
    SimulatedAnalyser clean(AntennaModel(), false);
    bool differs = false;
    bool noisy = false;
    for (int i = 0; i < 200; ++i) {
        const QByteArray command = commandFor(13000 + 10 * i);
        const QByteArray a = first.respond(command).value();
        QCOMPARE(a, again.respond(command).value());
        differs = differs || a != other.respond(command).value();
        const QByteArray c = clean.respond(command).value();
        noisy = noisy || a != c;
        // Noise moves a reading by one count at most.
        QVERIFY(std::abs(a.left(4).toInt(nullptr, 16) - c.left(4).toInt(nullptr, 16)) <= 1);
        QVERIFY(std::abs(a.mid(4).toInt(nullptr, 16) - c.mid(4).toInt(nullptr, 16)) <= 1);
    }
    QVERIFY(differs);
    QVERIFY(noisy);
}

void TestSimulatedAnalyser::driftGoesToAndFro_data() {
    QTest::addColumn<double>("kHzPerSecond");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("shiftKHz");
    QTest::newRow("at rest") << 0.0 << 5.0 << 0.0;
    QTest::newRow("start") << 50.0 << 0.0 << 0.0;
    QTest::newRow("rising") << 50.0 << 1.0 << 50.0;
    QTest::newRow("turning at the top") << 50.0 << 2.0 << 93.75;
    QTest::newRow("turned") << 50.0 << 2.5 << 75.0;
    QTest::newRow("falling back") << 50.0 << 3.0 << 50.0;
    QTest::newRow("through the rest") << 50.0 << 4.0 << 0.0;
    QTest::newRow("turning at the bottom") << 50.0 << 6.0 << -93.75;
    QTest::newRow("round again") << 50.0 << 8.0 << 0.0;
    QTest::newRow("fast, many rounds") << 200.0 << 100.25 << 50.0;
}

void TestSimulatedAnalyser::driftGoesToAndFro() {
    QFETCH(double, kHzPerSecond);
    QFETCH(double, seconds);
    QFETCH(double, shiftKHz);
    SimulatedAnalyser analyser;
    analyser.setDriftKHzPerSecond(kHzPerSecond);
    QCOMPARE(analyser.shiftMHzAt(seconds) * 1000 + 1000, shiftKHz + 1000);
}

void TestSimulatedAnalyser::driftRunsOnTheVirtualClock() {
    // The dipole rests at 14.2 MHz; after a second at 100 kHz/s its dip is at 14.3 MHz.
    SimulatedAnalyser analyser;
    analyser.setDriftKHzPerSecond(100);
    SimulatedLink link(analyser, {.paced = true, .virtualClock = true});
    QCOMPARE(link.clockMs(), 0);
    QCOMPARE(link.waitForMore(1000), AnalyserLink::WaitResult::TimedOut);
    QCOMPARE(link.clockMs(), 1000);
    const auto swrNow = [&](double kHz) {
        link.write(commandFor(kHz));
        link.waitForMore(100);
        return protocol::decodeReply(QString::fromLatin1(link.takeAvailable()))->swr;
    };
    QVERIFY(swrNow(14300) < 1.25);
    QVERIFY(swrNow(14100) > 1.45);
    // Each exchange takes its sixteen characters' time on the line, no more.
    QCOMPARE(link.clockMs(), 1000 + 2 * 16 * protocol::CharacterNs / 1'000'000);
}

void TestSimulatedAnalyser::wordsRoundTrip_data() {
    QTest::addColumn<double>("kHz");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("30 kHz") << 30.0;
    QTest::newRow("1 MHz") << 1000.0;
    QTest::newRow("14.2 MHz") << 14200.0;
    QTest::newRow("60 MHz") << 60000.0;
    QTest::newRow("top of the word") << 89999.99;
}

void TestSimulatedAnalyser::wordsRoundTrip() {
    QFETCH(double, kHz);
    bool ok = false;
    const auto word = commandFor(kHz).toUInt(&ok, 16);
    QVERIFY(ok);
    // The word is the whole part, so the frequency comes back at most one word unit low.
    const double backHz = SimulatedAnalyser::frequencyMHzOfWord(word) * 1e6;
    QVERIFY2(backHz <= kHz * 1000 + 1e-6 &&
                 backHz > kHz * 1000 - 1 / protocol::WordUnitsPerHertz - 1e-6,
             qPrintable(QString::number(backHz, 'f', 4)));
}

void TestSimulatedAnalyser::faultsShapeTheReply_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("bad");
    QTest::addColumn<bool>("echo");
    // Per command: "reply" (the fault-free reply), "none", "echo", "short", "long", "bad".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("normal") << false << -1 << 8 << false << false
                            << QStringList{"reply", "reply", "reply"};
    QTest::newRow("silent") << true << -1 << 8 << false << false
                            << QStringList{"none", "none", "none"};
    QTest::newRow("silent after 2")
        << false << 2 << 8 << false << false << QStringList{"reply", "reply", "none"};
    QTest::newRow("echo") << false << -1 << 8 << false << true
                          << QStringList{"echo", "echo", "echo"};
    QTest::newRow("seven characters")
        << false << -1 << 7 << false << false << QStringList{"short", "short", "short"};
    QTest::newRow("nine characters")
        << false << -1 << 9 << false << false << QStringList{"long", "long", "long"};
    QTest::newRow("bad character")
        << false << -1 << 8 << true << false << QStringList{"bad", "bad", "bad"};
}

void TestSimulatedAnalyser::faultsShapeTheReply() {
    QFETCH(bool, silent);
    QFETCH(int, silentAfter);
    QFETCH(int, length);
    QFETCH(bool, bad);
    QFETCH(bool, echo);
    QFETCH(QStringList, expected);
    SimulatedAnalyser analyser;
    analyser.setFaults({silent, silentAfter, length, bad, echo});
    SimulatedAnalyser faultless;
    const double frequencies[] = {1000, 14200, 60000};
    for (int i = 0; i < 3; ++i) {
        const QByteArray command = commandFor(frequencies[i]);
        const QByteArray normal = faultless.respond(command).value();
        const auto reply = analyser.respond(command);
        const QString& kind = expected[i];
        if (kind == "none") {
            QVERIFY(!reply);
            continue;
        }
        QVERIFY(reply);
        if (kind == "reply") {
            QCOMPARE(*reply, normal);
        } else if (kind == "echo") {
            QCOMPARE(*reply, command);
        } else if (kind == "short") {
            QCOMPARE(*reply, normal.left(7));
        } else if (kind == "long") {
            QCOMPARE(reply->size(), 9);
            QVERIFY(reply->startsWith(normal));
        } else {
            QCOMPARE(reply->size(), 8);
            QVERIFY(!protocol::decodeReply(QString::fromLatin1(*reply)));
            int changed = 0;
            for (int k = 0; k < 8; ++k)
                changed += (*reply)[k] != normal[k];
            QCOMPARE(changed, 1);
        }
    }
    QCOMPARE(analyser.commandsReceived(), 3);
}

QTEST_GUILESS_MAIN(TestSimulatedAnalyser)
#include "tst_simulatedanalyser.moc"
