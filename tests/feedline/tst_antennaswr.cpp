#include "feedline/antennaswr.h"

#include <QTest>

#include <limits>

using antennaswr::AntennaSwr;
using State = AntennaSwr::State;

Q_DECLARE_METATYPE(State)

class TestAntennaSwr : public QObject {
    Q_OBJECT
  private slots:
    void fromSwr_data();
    void fromSwr();
    void fromReadings_data();
    void fromReadings();
};

void TestAntennaSwr::fromSwr_data() {
    QTest::addColumn<double>("analyserSwr");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<bool>("lossKnown");
    QTest::addColumn<double>("lossDb");
    QTest::addColumn<State>("state");
    QTest::addColumn<double>("expected");
    const double infinity = std::numeric_limits<double>::infinity();
    // 30 m of RG-58 at 28 MHz: a 3:1 antenna reads about 1.8:1.
    QTest::newRow("1.8 through 2.4 dB") << 1.8 << false << true << 2.4 << State::Known << 2.97231;
    QTest::newRow("1.5 through 1 dB") << 1.5 << false << true << 1.0 << State::Known << 1.67303;
    QTest::newRow("no loss") << 2.5 << false << true << 0.0 << State::Known << 2.5;
    QTest::newRow("a match stays a match") << 1.0 << false << true << 6.0 << State::Known << 1.0;
    QTest::newRow("3 through 2.9 dB, just within")
        << 3.0 << false << true << 2.9 << State::Known << 78.7521;
    QTest::newRow("3 through 3.5 dB")
        << 3.0 << false << true << 3.5 << State::BeyondLineLoss << 0.0;
    QTest::newRow("10 through 10 dB")
        << 10.0 << false << true << 10.0 << State::BeyondLineLoss << 0.0;
    QTest::newRow("infinite, no loss")
        << infinity << false << true << 0.0 << State::BeyondLineLoss << 0.0;
    QTest::newRow("infinite through 1 dB")
        << infinity << false << true << 1.0 << State::BeyondLineLoss << 0.0;
    QTest::newRow("clipped at 10") << 10.0 << true << true << 0.5 << State::Unknown << 0.0;
    QTest::newRow("loss not known") << 1.5 << false << false << 0.0 << State::Unknown << 0.0;
    QTest::newRow("a negative loss") << 1.5 << false << true << -1.0 << State::Unknown << 0.0;
    QTest::newRow("an SWR below 1") << 0.5 << false << true << 1.0 << State::Unknown << 0.0;
}

void TestAntennaSwr::fromSwr() {
    QFETCH(double, analyserSwr);
    QFETCH(bool, clipped);
    QFETCH(bool, lossKnown);
    QFETCH(double, lossDb);
    QFETCH(State, state);
    QFETCH(double, expected);
    const AntennaSwr result =
        antennaswr::fromSwr(analyserSwr, clipped, lossKnown ? std::optional(lossDb) : std::nullopt);
    QCOMPARE(result.state, state);
    if (state == State::Known)
        QVERIFY2(qAbs(result.swr - expected) < 1e-4 * expected,
                 qPrintable(QString::number(result.swr)));
}

void TestAntennaSwr::fromReadings_data() {
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("reverse");
    QTest::addColumn<double>("lossDb");
    QTest::addColumn<State>("state");
    QTest::addColumn<double>("expected");
    QTest::newRow("a quarter through 1 dB") << 1000.0 << 250.0 << 1.0 << State::Known << 1.91856;
    QTest::newRow("no reverse") << 1000.0 << 0.0 << 3.0 << State::Known << 1.0;
    QTest::newRow("equal readings") << 800.0 << 800.0 << 0.0 << State::BeyondLineLoss << 0.0;
    QTest::newRow("half through 3.1 dB") << 1000.0 << 500.0 << 3.1 << State::BeyondLineLoss << 0.0;
    QTest::newRow("no forward") << 0.0 << 0.0 << 1.0 << State::Unknown << 0.0;
}

void TestAntennaSwr::fromReadings() {
    QFETCH(double, forward);
    QFETCH(double, reverse);
    QFETCH(double, lossDb);
    QFETCH(State, state);
    QFETCH(double, expected);
    const AntennaSwr result = antennaswr::fromReadings(forward, reverse, lossDb);
    QCOMPARE(result.state, state);
    if (state == State::Known)
        QVERIFY(qAbs(result.swr - expected) < 1e-4 * expected);
}

QTEST_GUILESS_MAIN(TestAntennaSwr)
#include "tst_antennaswr.moc"
