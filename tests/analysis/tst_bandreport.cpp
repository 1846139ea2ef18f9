// The band report's plan of points over a band plan, and its table of bands from the points.
#include "analysis/bandsweep.h"
#include "analysis/bandtable.h"

#include <QTest>

#include <cmath>
#include <limits>

using bandtable::Verdict;

Q_DECLARE_METATYPE(bandplan::Region)
Q_DECLARE_METATYPE(std::vector<PointDetails>)
Q_DECLARE_METATYPE(Verdict)

namespace {
std::vector<PointDetails> points(double fromMHz, double stepMHz,
                                 std::initializer_list<double> swr) {
    std::vector<PointDetails> out;
    int k = 0;
    for (double s : swr)
        out.push_back({fromMHz + stepMHz * k++, s, false, std::nullopt, std::nullopt});
    return out;
}
const bandplan::Band TwentyMetres{QStringLiteral("20m"), 14.000, 14.350};
// No SWR known at that edge.
const double None = std::numeric_limits<double>::quiet_NaN();
const double Infinite = std::numeric_limits<double>::infinity();
void compareSwr(const std::optional<double>& actual, double expected, const char* what) {
    if (std::isnan(expected))
        QVERIFY2(!actual, what);
    else
        QVERIFY2(actual && *actual == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(what).arg(actual ? *actual : -1)));
}
} // namespace

class TestBandReport : public QObject {
    Q_OBJECT
  private slots:
    void planOfARegion_data();
    void planOfARegion();
    void narrowBandHasItsFewestPointsEdgeToEdge();
    void bandOutsideTheAnalysersRangeIsLeftOut();
    void rowOfABand_data();
    void rowOfABand();
    void fittedMinimumStandsForTheLowest();
};

void TestBandReport::planOfARegion_data() {
    QTest::addColumn<bandplan::Region>("region");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("exchanges");
    QTest::addColumn<int>("sixMetres");
    // 160 m to 6 m at 1 kHz, 60 m at 50 points; one settling exchange for each of the 11 bands.
    QTest::newRow("region 1") << bandplan::Region::One << 5500 << 5511 << 2001;
    QTest::newRow("region 2") << bandplan::Region::Two << 7810 << 7821 << 4001;
    QTest::newRow("region 3") << bandplan::Region::Three << 7610 << 7621 << 4001;
}

void TestBandReport::planOfARegion() {
    QFETCH(bandplan::Region, region);
    QFETCH(int, points);
    QFETCH(int, exchanges);
    QFETCH(int, sixMetres);
    const auto plan = bandsweep::plan(bandplan::bands(region));
    QCOMPARE(plan.size(), std::size_t(11));
    QCOMPARE(bandsweep::pointCount(plan), points);
    QCOMPARE(bandsweep::exchangeCount(plan), exchanges);
    QCOMPARE(plan.back().points, sixMetres);
    for (const bandsweep::Stretch& s : plan) {
        QCOMPARE(s.kHz(0), s.lowKHz);
        QCOMPARE(s.kHz(s.points - 1), s.highKHz);
        QVERIFY2(s.stepKHz() <= 1 + 1e-12, qPrintable(s.band.name));
        QVERIFY(s.points >= bandsweep::FewestPoints);
    }
    QCOMPARE(plan.front().lowKHz, bandplan::bands(region).front().lowMHz * 1000);
}

// 60 m is 15 kHz wide: 50 points from 5351.5 to 5366.5 kHz, 306 Hz apart.
void TestBandReport::narrowBandHasItsFewestPointsEdgeToEdge() {
    const auto plan = bandsweep::plan({{QStringLiteral("60m"), 5.3515, 5.3665}});
    QCOMPARE(plan.size(), std::size_t(1));
    const bandsweep::Stretch& s = plan.front();
    QCOMPARE(s.points, 50);
    QCOMPARE(s.lowKHz, 5351.5);
    QCOMPARE(s.highKHz, 5366.5);
    QVERIFY(std::abs(s.stepKHz() - 15.0 / 49) < 1e-12);
    QVERIFY(std::abs(s.kHz(1) - (5351.5 + 15.0 / 49)) < 1e-9);
    // A band whose width is no whole number of kHz still ends on its edge, a little finer than 1
    // kHz.
    const auto odd = bandsweep::plan({{QStringLiteral("x"), 1.0, 1.0605}}).front();
    QCOMPARE(odd.points, 62);
    QCOMPARE(odd.kHz(61), 1060.5);
}

void TestBandReport::bandOutsideTheAnalysersRangeIsLeftOut() {
    const auto plan =
        bandsweep::plan({{QStringLiteral("4m"), 70.0, 70.5}, {QStringLiteral("20m"), 14.0, 14.35}});
    QCOMPARE(plan.size(), std::size_t(1));
    QCOMPARE(plan.front().band.name, QStringLiteral("20m"));
}

void TestBandReport::rowOfABand_data() {
    QTest::addColumn<std::vector<PointDetails>>("measured");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("lowestMHz");
    QTest::addColumn<double>("atLow");
    QTest::addColumn<double>("atHigh");
    QTest::addColumn<double>("worst");
    QTest::addColumn<double>("under2KHz");
    QTest::addColumn<double>("under1_5KHz");
    // A V across the band, 50 kHz a point: below 2:1 from 14.1 to 14.3 MHz, 200 of its 350 kHz.
    QTest::newRow("part of the band")
        << points(14.0, 0.05, {3, 2.5, 2, 1.5, 1.2, 1.5, 2, 2.5}) << Verdict::Partly << 1.2 << 14.2
        << 3.0 << 2.5 << 3.0 << 200.0 << 100.0;
    // Crossings between points, by linear interpolation: 2:1 at 14.04 MHz, 1.5:1 at 14.09 and
    // 14.15; nothing is known past the last point.
    QTest::newRow("crossings between points")
        << points(14.0, 0.1, {2.4, 1.4, 1.6, 1.8}) << Verdict::Partly << 1.4 << 14.1 << 2.4 << None
        << 2.4 << 260.0 << 60.0;
    QTest::newRow("whole band") << points(14.0, 0.35, {1.3, 1.9}) << Verdict::Whole << 1.3 << 14.0
                                << 1.3 << 1.9 << 1.9 << 350.0 << 350.0 * 0.2 / 0.6;
    QTest::newRow("nowhere below 2:1") << points(14.0, 0.07, {3, 4, 5, 2.5, 2, 2.2}) << Verdict::Not
                                       << 2.0 << 14.28 << 3.0 << 2.2 << 5.0 << 0.0 << 0.0;
    // Points outside the band do not count, not even for its edges: 14.3 MHz is no upper edge.
    QTest::newRow("points beside the band")
        << points(13.9, 0.1, {1.1, 3, 1.5, 1.5, 3, 1.1}) << Verdict::Partly << 1.5 << 14.1 << 3.0
        << None << 3.0 << 500.0 / 3 << 0.0;
    // A band measured only in part is not taken for all of it, nor one point for its width.
    QTest::newRow("one point") << points(14.2, 0.1, {1.5}) << Verdict::Partly << 1.5 << 14.2 << None
                               << None << 1.5 << 0.0 << 0.0;
    QTest::newRow("part measured, all below 2:1")
        << points(14.0, 0.1, {1.5, 1.5}) << Verdict::Partly << 1.5 << 14.0 << 1.5 << None << 1.5
        << 100.0 << 0.0;
    QTest::newRow("part measured, none below 2:1")
        << points(14.0, 0.1, {3, 2.5}) << Verdict::PartlyMeasured << 2.5 << 14.1 << 3.0 << None
        << 3.0 << 0.0 << 0.0;
    // Equal forward and reverse readings: an infinite SWR, the worst of all, never the lowest.
    std::vector<PointDetails> equal = points(14.0, 0.175, {2.5, 100, 2.2});
    equal[1].forwardMillivolts = equal[1].reverseMillivolts = 3979.0;
    QTest::newRow("equal readings")
        << equal << Verdict::Not << 2.2 << 14.35 << 2.5 << 2.2 << Infinite << 0.0 << 0.0;
}

void TestBandReport::rowOfABand() {
    QFETCH(std::vector<PointDetails>, measured);
    QFETCH(Verdict, verdict);
    QFETCH(double, lowest);
    QFETCH(double, lowestMHz);
    QFETCH(double, atLow);
    QFETCH(double, atHigh);
    QFETCH(double, worst);
    QFETCH(double, under2KHz);
    QFETCH(double, under1_5KHz);
    const auto rows = bandtable::table({TwentyMetres}, measured, {});
    QCOMPARE(rows.size(), std::size_t(1));
    const bandtable::Row& row = rows.front();
    QCOMPARE(row.verdict, verdict);
    QCOMPARE(*row.lowestSwr, lowest);
    QVERIFY(std::abs(row.lowestMHz - lowestMHz) < 1e-9);
    QVERIFY(!row.fitted);
    compareSwr(row.swrAtLow, atLow, "at the lower edge");
    compareSwr(row.swrAtHigh, atHigh, "at the upper edge");
    compareSwr(row.worstSwr, worst, "worst");
    QVERIFY2(std::abs(row.under2.kHz - under2KHz) < 1e-6,
             qPrintable(QString::number(row.under2.kHz)));
    QVERIFY(std::abs(row.under2.percent - 100 * under2KHz / 350) < 1e-6);
    QVERIFY2(std::abs(row.under1_5.kHz - under1_5KHz) < 1e-6,
             qPrintable(QString::number(row.under1_5.kHz)));
}

// A dip fitted inside the band gives the lowest SWR and where; a band with no point says so.
void TestBandReport::fittedMinimumStandsForTheLowest() {
    sweepanalysis::Analysis analysis;
    sweepanalysis::Dip dip{14.213, 1.1, 4, {}, resonancefit::Fit{14.213, 0.4, 20, 55, 1.1}};
    analysis.dips.push_back(dip);
    const auto rows =
        bandtable::table({TwentyMetres, {QStringLiteral("40m"), 7.0, 7.2}},
                         points(14.0, 0.05, {3, 2.5, 2, 1.5, 1.2, 1.5, 2, 2.5}), analysis);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(*rows[0].lowestSwr, 1.1);
    QCOMPARE(rows[0].lowestMHz, 14.213);
    QVERIFY(rows[0].fitted);
    // A reading a little under the fitted curve, as noise makes one, leaves the fitted minimum.
    const auto noisy = bandtable::table(
        {TwentyMetres}, points(14.0, 0.05, {3, 2.5, 2, 1.5, 1.08, 1.5, 2, 2.5}), analysis);
    QVERIFY(noisy[0].fitted);
    QCOMPARE(*noisy[0].lowestSwr, 1.1);
    // One well below it is another, deeper minimum than the fit's.
    const auto deeper = bandtable::table(
        {TwentyMetres}, points(14.0, 0.05, {3, 2.5, 2, 1.5, 1.2, 1.5, 1.0, 2.5}), analysis);
    QVERIFY(!deeper[0].fitted);
    QCOMPARE(*deeper[0].lowestSwr, 1.0);
    QCOMPARE(rows[1].verdict, Verdict::Unmeasured);
    QCOMPARE(rows[1].points, 0);
    QVERIFY(!rows[1].lowestSwr);
    QCOMPARE(bandtable::verdictText(rows[1].verdict), QStringLiteral("not measured"));
}

QTEST_APPLESS_MAIN(TestBandReport)
#include "tst_bandreport.moc"
