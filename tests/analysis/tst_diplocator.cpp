#include "analysis/diplocator.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using resonanceplan::Bracket;
using resonanceplan::DipPlan;

namespace {

// A straight-sided V: SWR 1 at `centreMHz`, 2 at `halfWidthMHz` either side.
std::function<double(double)> vee(double centreMHz, double halfWidthMHz) {
    return [=](double mhz) { return 1 + std::abs(mhz - centreMHz) / halfWidthMHz; };
}

// Every frequency the locator asks for, each answered from `swr`.
std::vector<double> measured(DipLocator& locator, const std::function<double(double)>& swr) {
    std::vector<double> asked;
    while (const auto next = locator.nextMHz()) {
        asked.push_back(*next);
        locator.take(*next, swr(*next));
        if (asked.size() > 1000)
            break;
    }
    return asked;
}

} // namespace

Q_DECLARE_METATYPE(DipPlan)
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::function<double(double)>)

class TestDipLocator : public QObject {
    Q_OBJECT
  private slots:
    void frequencies_data();
    void frequencies();
    void staysInsideTheRange();
};

void TestDipLocator::frequencies_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<std::function<double(double)>>("swr");
    QTest::addColumn<DipPlan>("plan");
    QTest::addColumn<std::vector<double>>("expected");
    QTest::addColumn<double>("lowerCrossing"); // 0: none
    QTest::addColumn<double>("upperCrossing");

    // Both flanks cross 2:1 3.5 kHz from the bottom at 10 MHz, between coarse points 8 kHz out.
    // Each is bisected three times (8, 4, 2, 1 kHz); the crossing lies on the straight line
    // between the last two. The centre is the crossings' geometric mean, 10 MHz less 0.6 Hz; the
    // points go at 0, 0.35 and 0.7 half-widths either side, then the two flank pairs at 0.65 and
    // 0.95, each to the whole hertz.
    QTest::newRow("both flanks") << " 9" << vee(10, 0.0035)
                                 << DipPlan{10, 2, Bracket{10, 1, 9.992, 3.29},
                                            Bracket{10, 1, 10.008, 3.29}, 2}
                                 << std::vector<double>{9.996,     9.998,     9.997,     10.004,
                                                        10.002,    10.003,    9.997549,  9.998774,
                                                        9.999999,  10.001224, 10.002449, 9.997724,
                                                        10.002274, 9.996674,  10.003324}
                                 << 9.9965 << 10.0035;
    // The range starts on the bottom: one flank, crossing 4 kHz up, and the points from the
    // bottom to a little past the crossing (0.2 to 0.9 of the distance).
    QTest::newRow("one flank at the start")
        << "10" << vee(10, 0.004) << DipPlan{10, 2, std::nullopt, Bracket{10, 1, 10.01, 3.5}, 0}
        << std::vector<double>{10.005,  10.0025, 10.00375, 10.0008,
                               10.0015, 10.0022, 10.0029,  10.0036}
        << 0.0 << 10.004;
}

// What the locator asks for, answered by a known curve.
void TestDipLocator::frequencies() {
    QFETCH(QString, start);
    QFETCH(std::function<double(double)>, swr);
    QFETCH(DipPlan, plan);
    QFETCH(std::vector<double>, expected);
    QFETCH(double, lowerCrossing);
    QFETCH(double, upperCrossing);
    DipLocator locator(plan, sweepplan::rangeOf(start, QStringLiteral("20")));
    const std::vector<double> asked = measured(locator, swr);
    QCOMPARE(asked.size(), static_cast<std::size_t>(plan.points()));
    QCOMPARE(asked, expected);
    QCOMPARE(locator.lowerCrossingMHz().has_value(), lowerCrossing != 0);
    QCOMPARE(locator.upperCrossingMHz().has_value(), upperCrossing != 0);
    if (lowerCrossing != 0)
        QVERIFY(std::abs(*locator.lowerCrossingMHz() - lowerCrossing) < 1e-9);
    if (upperCrossing != 0)
        QVERIFY(std::abs(*locator.upperCrossingMHz() - upperCrossing) < 1e-9);
}

// A dip whose upper flank crosses 2:1 just inside the end of the range, with many flank pairs:
// the points that would fall past the end come back inside it, mirrored about the end, each
// frequency once.
void TestDipLocator::staysInsideTheRange() {
    const auto swr = vee(19.9965, 0.0024);
    DipLocator locator(DipPlan{19.9965, 2, Bracket{19.9965, 1, 19.99, 3.7},
                               Bracket{19.9965, 1, 19.999, 2.0417}, 30},
                       sweepplan::rangeOf(QStringLiteral("10"), QStringLiteral("19.999")));
    std::vector<double> asked = measured(locator, swr);
    QCOMPARE(asked.size(), std::size_t(6 + 5 + 60));
    QVERIFY(std::abs(*locator.upperCrossingMHz() - 19.9989) < 1e-6);
    for (double f : asked)
        QVERIFY2(f >= 10 && f <= 19.999, qPrintable(QString::number(f, 'f', 6)));
    std::sort(asked.begin(), asked.end());
    QVERIFY(std::adjacent_find(asked.begin(), asked.end()) == asked.end());
}

QTEST_APPLESS_MAIN(TestDipLocator)
#include "tst_diplocator.moc"
