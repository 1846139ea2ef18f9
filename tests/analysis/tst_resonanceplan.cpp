#include "analysis/resonanceplan.h"
#include "analysis/sweepanalysis.h"
#include "sweepdata/sweepplan.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>

using resonanceplan::Bracket;
using resonanceplan::DipPlan;

namespace {

// A point read at 800 counts forward, the reverse reading giving `swr`.
PointDetails readAt(double mhz, double swr) {
    constexpr double Forward = 3906; // millivolts of 800 counts
    return {mhz, swr, false, Forward, Forward * (swr - 1) / (swr + 1)};
}

// The points of the automatic pass over 1 to 30 MHz (1001 points 29 kHz apart), their SWRs given.
std::vector<PointDetails> pass(const std::vector<double>& swr) {
    const sweepplan::Range range = sweepplan::rangeOf(QStringLiteral(" 1"), QStringLiteral("30"));
    const sweepplan::PassPoints plan(range, sweepplan::passStepMHz(0, range.spanMHz));
    std::vector<PointDetails> points;
    for (int k = 0; k < plan.count(); ++k)
        points.push_back(readAt(plan.MHz(k), swr[static_cast<std::size_t>(k)]));
    return points;
}

// A V at each centre point, `bottom` there and rising 0.25 a point, up to 10.
std::vector<double> vees(std::initializer_list<int> centres, double bottom = 1.25) {
    std::vector<double> swr(1001, 10);
    for (int k = 0; k < 1001; ++k)
        for (int c : centres)
            swr[static_cast<std::size_t>(k)] =
                std::min(swr[static_cast<std::size_t>(k)], bottom + 0.25 * std::abs(k - c));
    return swr;
}

// The SWR of series-resonant loads (centre MHz, ohms, Q), the one that reflects least.
std::vector<double> resonances(std::initializer_list<std::array<double, 3>> loads) {
    const sweepplan::Range range = sweepplan::rangeOf(QStringLiteral(" 1"), QStringLiteral("30"));
    const sweepplan::PassPoints plan(range, sweepplan::passStepMHz(0, range.spanMHz));
    std::vector<double> swr;
    for (int k = 0; k < plan.count(); ++k) {
        const double f = plan.MHz(k);
        double rho = 1;
        for (const auto& [f0, ohms, q] : loads) {
            const std::complex<double> z(ohms, ohms * q * (f / f0 - f0 / f));
            rho = std::min(rho, std::abs((z - 50.0) / (z + 50.0)));
        }
        swr.push_back((1 + rho) / (1 - rho));
    }
    return swr;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<DipPlan>)

class TestResonancePlan : public QObject {
    Q_OBJECT
  private slots:
    void plans_data();
    void plans();
    void flankPairsGoWhereTheCoarsePointsTellLeast();
    void pointsOfAPlan();
};

void TestResonancePlan::plans_data() {
    QTest::addColumn<std::vector<double>>("swr");
    QTest::addColumn<std::vector<DipPlan>>("expected");

    // Bottom 1.25 (|Γ| 0.111) at 14.224 MHz; both flanks pass SWR 4 (|Γ| 0.6): the level is half
    // way, |Γ| 0.356, SWR 2.103, crossed between the points 3 and 4 out (2.0 and 2.25).
    QTest::newRow("one dip") << vees({456})
                             << std::vector<DipPlan>{{14.224, 2.10345,
                                                      Bracket{14.137, 2.0, 14.108, 2.25},
                                                      Bracket{14.311, 2.0, 14.340, 2.25}, 0}};
    // Bottom 2.25 (|Γ| 0.385): the level is SWR 2.939 (|Γ| 0.492), crossed 2 and 3 points out.
    QTest::newRow("a shallow dip")
        << vees({456}, 2.25)
        << std::vector<DipPlan>{{14.224, 2.93939, Bracket{14.166, 2.75, 14.137, 3.0},
                                 Bracket{14.282, 2.75, 14.311, 3.0}, 0}};
    // Between two dips ten points apart the curve rises only to 2.5 (|Γ| 0.429): the level of
    // each is half way up to that, SWR 1.739 (|Γ| 0.270), crossed 1 and 2 points out.
    QTest::newRow("two dips close together")
        << vees({450, 460})
        << std::vector<DipPlan>{{14.05, 1.73913, Bracket{14.021, 1.5, 13.992, 1.75},
                                 Bracket{14.079, 1.5, 14.108, 1.75}, 0},
                                {14.34, 1.73913, Bracket{14.311, 1.5, 14.282, 1.75},
                                 Bracket{14.369, 1.5, 14.398, 1.75}, 0}};
    // The range starts or ends on the bottom: one flank.
    QTest::newRow("dip at the start")
        << vees({0})
        << std::vector<DipPlan>{{1.0, 2.10345, std::nullopt, Bracket{1.087, 2.0, 1.116, 2.25}, 0}};
    QTest::newRow("dip at the end")
        << vees({1000})
        << std::vector<DipPlan>{
               {30.0, 2.10345, Bracket{29.913, 2.0, 29.884, 2.25}, std::nullopt, 0}};
    QTest::newRow("no dip") << std::vector<double>(1001, 5.0) << std::vector<DipPlan>{};
}

// Where each dip's flanks are bisected; a V is no resonance, so no fit and no flank pairs.
void TestResonancePlan::plans() {
    QFETCH(std::vector<double>, swr);
    QFETCH(std::vector<DipPlan>, expected);
    const std::vector<PointDetails> coarse = pass(swr);
    const std::vector<DipPlan> plans =
        resonanceplan::plan(coarse, 0.029, sweepanalysis::analyse(coarse));
    QCOMPARE(plans.size(), expected.size());
    const auto sameBracket = [](const std::optional<Bracket>& a, const std::optional<Bracket>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (std::abs(a->insideMHz - b->insideMHz) < 1e-9 &&
                       std::abs(a->outsideMHz - b->outsideMHz) < 1e-9 &&
                       std::abs(a->insideSwr - b->insideSwr) < 1e-9 &&
                       std::abs(a->outsideSwr - b->outsideSwr) < 1e-9));
    };
    for (std::size_t i = 0; i < plans.size(); ++i) {
        QVERIFY(std::abs(plans[i].bottomMHz - expected[i].bottomMHz) < 1e-9);
        QVERIFY2(std::abs(plans[i].levelSwr - expected[i].levelSwr) < 1e-5,
                 qPrintable(QString::number(plans[i].levelSwr, 'f', 6)));
        QVERIFY(sameBracket(plans[i].lower, expected[i].lower));
        QVERIFY(sameBracket(plans[i].upper, expected[i].upper));
        QCOMPARE(plans[i].flankPairs, expected[i].flankPairs);
    }
}

// Three resonances over 1 to 30 MHz, clean readings: a narrow one (2:1 over 34 kHz: a few coarse
// points, too few for a fit of their own), a broad one (2:1 over 1.1 MHz) and a broader one (1.4
// MHz). The dips share 3 x 38 exchanges; what their fixed points leave goes in pairs to the
// fitted dips whose coarse points tell their centres least, the broadest taking the most.
void TestResonancePlan::flankPairsGoWhereTheCoarsePointsTellLeast() {
    const std::vector<PointDetails> coarse =
        pass(resonances({{7.3, 50, 150}, {21.2, 66, 12}, {28.5, 72, 10}}));
    const sweepanalysis::Analysis analysis = sweepanalysis::analyse(coarse);
    QCOMPARE(analysis.dips.size(), std::size_t(3));
    const std::vector<DipPlan> plans = resonanceplan::plan(coarse, 0.029, analysis);
    QCOMPARE(plans.size(), std::size_t(3));
    const int exchanges = resonanceplan::exchanges(plans);
    QVERIFY2(exchanges == 3 * 38 || exchanges == 3 * 38 - 1,
             qPrintable(QString::number(exchanges)));
    QCOMPARE(plans[0].flankPairs, 0);
    QVERIFY(plans[1].flankPairs > 0);
    QVERIFY(plans[2].flankPairs > plans[1].flankPairs);
    // Every dip keeps its fixed points: two flanks bisected three times, five across the bottom.
    for (const DipPlan& p : plans) {
        QVERIFY(p.lower && p.upper);
        QCOMPARE(p.points(), 11 + 2 * p.flankPairs);
    }
}

// A dip's share of the exchanges grows with the coarse step: 1 to 30 MHz, 0 to 60 MHz, 10 to 20
// MHz.
void TestResonancePlan::pointsOfAPlan() {
    QCOMPARE(resonanceplan::exchangesPerDip(0.029), 38);
    QCOMPARE(resonanceplan::exchangesPerDip(0.06), 79);
    QCOMPARE(resonanceplan::exchangesPerDip(0.01), 13);
    const Bracket b{10, 1, 10.01, 3};
    QCOMPARE((DipPlan{10, 2, b, b, 2}.points()), 6 + 5 + 4);
    QCOMPARE((DipPlan{10, 2, b, b, 2}.exchanges()), 16);
    QCOMPARE((DipPlan{10, 2, std::nullopt, b, 0}.points()), 3 + 5);
    QCOMPARE(
        resonanceplan::exchanges({DipPlan{10, 2, b, b, 2}, DipPlan{10, 2, b, std::nullopt, 0}}),
        16 + 9);
}

QTEST_APPLESS_MAIN(TestResonancePlan)
#include "tst_resonanceplan.moc"
