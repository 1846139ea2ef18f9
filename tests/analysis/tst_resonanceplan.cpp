#include "analysis/resonanceplan.h"
#include "analysis/sweepanalysis.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using resonanceplan::Stretch;

namespace {

// SWR values at the coarse points of a pass: a V at each centre, `bottom` there and rising 0.25 a
// point, so that it crosses 1.5:1, 2:1 and 3:1 exactly on points (1, 3 and 7 points out from a
// bottom of 1.25); 10 elsewhere.
std::vector<double> vees(int points, std::initializer_list<int> centres, double bottom = 1.25) {
    std::vector<double> swr(static_cast<std::size_t>(points), 10);
    for (int k = 0; k < points; ++k)
        for (int c : centres)
            swr[static_cast<std::size_t>(k)] =
                std::min(swr[static_cast<std::size_t>(k)], bottom + 0.25 * std::abs(k - c));
    return swr;
}

// Narrow dips: 1.25 at the centre, 1.5 and 2 one and two points out, 10 beyond.
std::vector<double> narrow(int points, std::initializer_list<int> centres) {
    std::vector<double> swr(static_cast<std::size_t>(points), 10);
    const double shape[] = {1.25, 1.5, 2};
    for (int c : centres)
        for (int d = -2; d <= 2; ++d)
            swr[static_cast<std::size_t>(c + d)] = shape[std::abs(d)];
    return swr;
}

// Fine grid points of one range that fall on coarse points, at 29 kHz (1 to 30 MHz) or at 60 kHz
// (0 to 60 MHz).
constexpr int At29(double k) {
    return static_cast<int>(29 * k);
}
constexpr int At60(int k) {
    return 60 * k;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<Stretch>)

class TestResonancePlan : public QObject {
    Q_OBJECT
  private slots:
    void fineStretches_data();
    void fineStretches();
    void fineGridIsThe1KHzSweep();
};

void TestResonancePlan::fineStretches_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<std::vector<double>>("coarse");
    QTest::addColumn<std::vector<Stretch>>("expected");

    // 1 to 30 MHz: 1001 coarse points 29 kHz apart, 29,001 fine points; room for 2,416 exchanges.
    // The bottom, the 2:1 and the 1.5:1 crossings merge into one stretch; the 3:1 crossings
    // fit the budget too.
    QTest::newRow("one dip") << " 1"
                             << "30" << vees(1001, {456})
                             << std::vector<Stretch>{{At29(448), At29(450)},
                                                     {At29(452), At29(460)},
                                                     {At29(462), At29(464)}};
    // Each dip's points, from the 3:1 crossing before it (2.125 points out) to the one after,
    // run into the next dip's: one stretch, from the coarse step before the first crossing to the
    // coarse step after the last, rounded inwards to the grid.
    QTest::newRow("two dips close together")
        << " 1"
        << "30" << narrow(1001, {400, 406}) << std::vector<Stretch>{{11510, 11864}};
    QTest::newRow("dip at the start")
        << " 1"
        << "30" << vees(1001, {0}) << std::vector<Stretch>{{0, At29(4)}, {At29(6), At29(8)}};
    QTest::newRow("dip at the end")
        << " 1"
        << "30" << vees(1001, {1000})
        << std::vector<Stretch>{{At29(992), At29(994)}, {At29(996), 29000}};
    // Bottom 2.25: only the 3:1 crossings, three points out.
    QTest::newRow("dip that never reaches 2:1")
        << " 1"
        << "30" << vees(1001, {456}, 2.25)
        << std::vector<Stretch>{
               {At29(452), At29(454)}, {At29(455), At29(457)}, {At29(458), At29(460)}};
    QTest::newRow("no dip") << " 1"
                            << "30" << std::vector<double>(1001, 5.0) << std::vector<Stretch>{};

    // 0.03 to 60 MHz: 1000 coarse points 60 kHz apart, 59,971 fine points; room for 4,997
    // exchanges. The coarse pass (1,001) and each dip's bottom and 2:1 crossings (366) take 4,295;
    // joining the 1.5:1 crossings costs 116 a dip, which six dips get; no 3:1 crossing fits.
    std::vector<Stretch> nine;
    for (int n = 1; n <= 9; ++n) {
        const int c = 100 * n;
        if (n <= 6) {
            nine.push_back({At60(c - 4), At60(c + 4)});
        } else {
            nine.push_back({At60(c - 4), At60(c - 2)});
            nine.push_back({At60(c - 1), At60(c + 1)});
            nine.push_back({At60(c + 2), At60(c + 4)});
        }
    }
    QTest::newRow("nine dips: the budget")
        << " 0"
        << "60" << vees(1000, {100, 200, 300, 400, 500, 600, 700, 800, 900}) << nine;
}

void TestResonancePlan::fineStretches() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(std::vector<double>, coarse);
    QFETCH(std::vector<Stretch>, expected);

    const sweepplan::Range range = sweepplan::rangeOf(start, end);
    const double step = sweepplan::passStepMHz(0, range.spanMHz);
    const sweepplan::PassPoints plan(range, step);
    QCOMPARE(plan.count(), static_cast<int>(coarse.size()));
    std::vector<PointDetails> points;
    for (int k = 0; k < plan.count(); ++k)
        points.push_back({plan.MHz(k), coarse[static_cast<std::size_t>(k)], false, 100.0, 10.0});

    const auto stretches =
        resonanceplan::fineStretches(range, step, points, sweepanalysis::analyse(points));
    QCOMPARE(stretches, expected);
    const int budget = resonanceplan::fullSweepExchanges(range) / resonanceplan::BudgetDivisor;
    if (!expected.empty() && QByteArray(QTest::currentDataTag()) != "nine dips: the budget")
        QVERIFY(plan.count() + 1 + resonanceplan::stretchExchanges(stretches) <= budget);
}

// A fine point goes out as the same frequency word as that point of a "1 KHz" sweep.
void TestResonancePlan::fineGridIsThe1KHzSweep() {
    const sweepplan::Range range = sweepplan::rangeOf(QStringLiteral(" 0"), QStringLiteral("60"));
    const sweepplan::PassPoints sweep(range, sweepplan::passStepMHz(0.001f, range.spanMHz));
    const sweepplan::PassPoints grid = resonanceplan::fineGrid(range);
    QCOMPARE(grid.count(), 59971);
    QCOMPARE(resonanceplan::fullSweepExchanges(range), 59972);
    for (int j : {0, 1, 29, 12345, 59970}) {
        QCOMPARE(grid.kHz(j), sweep.kHz(j));
        QCOMPARE(grid.MHz(j), sweep.MHz(j));
    }
}

QTEST_APPLESS_MAIN(TestResonancePlan)
#include "tst_resonanceplan.moc"
