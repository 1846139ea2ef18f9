#include "analysis/sweepanalysis.h"

#include <QTest>

#include <algorithm>

#include <cmath>
#include <limits>

using namespace sweepanalysis;

namespace {
// Points every 0.1 MHz from `startMHz` with the given SWR values.
std::vector<PointDetails> curve(double startMHz, std::initializer_list<double> swr,
                                bool clipped = false) {
    std::vector<PointDetails> points;
    int k = 0;
    for (double s : swr)
        points.push_back({startMHz + 0.1 * k++, s, clipped && s >= 10, std::nullopt, std::nullopt});
    return points;
}

struct Expected {
    double frequencyMHz;
    double minimumSwr;
    int bandwidths;
};
} // namespace

Q_DECLARE_METATYPE(std::vector<PointDetails>)
Q_DECLARE_METATYPE(std::vector<Expected>)

class TestSweepAnalysis : public QObject {
    Q_OBJECT
  private slots:
    void dips_data();
    void dips();
    void dipFromFinePoints_data();
    void dipFromFinePoints();
    void bandwidthsInterpolateAndStopAtTheEnds();
    void loadedValuesAreDerivedAndMarkedClipped();
    void tableSaysBeyondSweepAndNoDip();
    void anEarlierPassesTailIsLeftOut();
    void impossibleLoadedPointsAreLeftOut_data();
    void impossibleLoadedPointsAreLeftOut();
};

void TestSweepAnalysis::dips_data() {
    QTest::addColumn<std::vector<PointDetails>>("points");
    QTest::addColumn<std::vector<Expected>>("expected");
    // A symmetric V has its vertex on the middle point; a lopsided one is refined towards the
    // lower side.
    QTest::newRow("one dip") << curve(14, {5, 4, 2, 1.2, 2, 4, 5})
                             << std::vector<Expected>{{14.3, 1.2, 3}};
    QTest::newRow("refined between points")
        << curve(1, {5, 2, 1.5, 1.5 + 1e-9 + 0.4, 5})
        << std::vector<Expected>{{1.2 + 0.1 * (0.5 - 0.4) / (2 * (0.5 + 0.4)) + 0.0, 1.5, 2}};
    QTest::newRow("two dips") << curve(3, {8, 2, 8, 8, 1.3, 8})
                              << std::vector<Expected>{{3.1, 2, 1}, {3.4, 1.3, 3}};
    QTest::newRow("dip at the first point")
        << curve(7, {1.1, 2, 4}) << std::vector<Expected>{{7, 1.1, 3}};
    QTest::newRow("dip at the last point")
        << curve(28, {6, 2.5, 1.4}) << std::vector<Expected>{{28.2, 1.4, 3}};
    QTest::newRow("dip next to the first point")
        << curve(7, {1.3, 1.1, 2, 4}) << std::vector<Expected>{{7.068, 1.1, 3}};
    QTest::newRow("flat curve below 3") << curve(1, {2, 2, 2, 2, 2}) << std::vector<Expected>{};
    QTest::newRow("flat at 1.0") << curve(1, {1, 1, 1, 1, 1, 1, 1, 1, 1})
                                 << std::vector<Expected>{};
    QTest::newRow("flat at 1.0, a hair lower mid-range")
        << curve(1, {1.0, 1.0, 1.0, 1.0, 0.9999, 1.0, 1.0, 1.0, 1.0}) << std::vector<Expected>{};
    QTest::newRow("all above 3") << curve(1, {4, 3.5, 3, 3.2, 9}) << std::vector<Expected>{};
    QTest::newRow("plateau of equal minima")
        << curve(5, {6, 1.5, 1.5, 1.5, 1.5, 6}) << std::vector<Expected>{{5.25, 1.5, 2}};
    QTest::newRow("ripple inside one dip")
        << curve(5, {6, 1.6, 1.62, 1.5, 1.8, 6}) << std::vector<Expected>{{5.279, 1.5, 2}};
    QTest::newRow("clipped values around")
        << curve(9, {10, 10, 1.9, 10}, true) << std::vector<Expected>{{9.2, 1.9, 2}};
}

void TestSweepAnalysis::dips() {
    QFETCH(std::vector<PointDetails>, points);
    QFETCH(std::vector<Expected>, expected);
    const Analysis analysis = analyse(points);
    QCOMPARE(analysis.dips.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Dip& dip = analysis.dips[i];
        QVERIFY2(std::abs(dip.frequencyMHz - expected[i].frequencyMHz) < 0.01,
                 qPrintable(QString::number(dip.frequencyMHz, 'f', 6)));
        // Fitted where a curve this coarse still looks like a resonance, within a little.
        QVERIFY2(std::abs(dip.minimumSwr - expected[i].minimumSwr) < 0.02,
                 qPrintable(QString::number(dip.minimumSwr)));
        QCOMPARE(static_cast<int>(dip.bandwidths.size()), expected[i].bandwidths);
    }
    QVERIFY(analysis.lowestSwr);
}

// Coarse points 29 kHz apart from 14.1 MHz with `coarse` SWR values; then fine points 1 kHz apart
// from `fineFromMHz` with `fine` values, merged in frequency order (a fine point replaces a
// coarse one at its frequency).
std::vector<PointDetails> withFine(std::initializer_list<double> coarse, double fineFromMHz,
                                   std::initializer_list<double> fine) {
    std::vector<PointDetails> points;
    int k = 0;
    for (double s : coarse)
        points.push_back({14.1 + 0.029 * k++, s, false, std::nullopt, std::nullopt});
    k = 0;
    for (double s : fine) {
        PointDetails p{fineFromMHz + 0.001 * k++, s, false, std::nullopt, std::nullopt};
        p.fine = true;
        const auto at = std::find_if(points.begin(), points.end(), [&](const PointDetails& q) {
            return q.frequencyMHz > p.frequencyMHz - 1e-7;
        });
        if (at != points.end() && std::abs(at->frequencyMHz - p.frequencyMHz) < 1e-7)
            *at = p;
        else
            points.insert(at, p);
    }
    return points;
}

void TestSweepAnalysis::dipFromFinePoints_data() {
    QTest::addColumn<std::vector<PointDetails>>("points");
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<double>("minimumSwr");
    QTest::addColumn<bool>("fromFine");
    // The coarse bottom is 1.35 at 14.187 MHz; the fine points from 14.175 MHz (the one at 14.187
    // MHz replacing the coarse one) share their lowest value from 14.180 to 14.185 MHz, whose
    // middle is the dip.
    QTest::newRow("flat bottom") << withFine({4, 2.5, 1.7, 1.35, 1.7, 2.6, 4}, 14.175,
                                             {1.6, 1.5, 1.5, 1.4, 1.4, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3,
                                              1.4, 1.4, 1.4, 1.4, 1.5, 1.5, 1.5, 1.5, 1.6, 1.6})
                                 << 14.1825 << 1.3 << true;
    // Fine points on a flank only (a search stopped before it reached the bottom) leave the dip
    // to the coarse points: the parabola through the bottom and its neighbours.
    QTest::newRow("fine points short of the bottom")
        << withFine({4, 2.5, 1.4, 1.1, 1.5, 2.6, 4}, 14.14, {2.2, 2.1, 2.0, 1.9, 1.8, 1.7, 1.6})
        << 14.187 + 0.029 * (1.4 - 1.5) / (2 * (1.4 - 2 * 1.1 + 1.5)) << 1.1 << false;
    // A single lowest fine point: the parabola through the fine points either side, not the
    // coarse ones.
    QTest::newRow("single lowest fine point")
        << withFine({4, 2.5, 1.6, 1.55, 1.6, 2.6, 4}, 14.17, {1.5, 1.33, 1.3, 1.33, 1.5}) << 14.172
        << 1.3 << true;
    QTest::newRow("lopsided single lowest fine point")
        << withFine({4, 2.5, 1.6, 1.75, 1.8, 2.6, 4}, 14.17, {1.5, 1.34, 1.3, 1.32, 1.7})
        << 14.172 + 0.001 * (0.04 - 0.02) / (2 * (0.04 + 0.02)) << 1.3 << true;
}

void TestSweepAnalysis::dipFromFinePoints() {
    QFETCH(std::vector<PointDetails>, points);
    QFETCH(double, frequencyMHz);
    QFETCH(double, minimumSwr);
    QFETCH(bool, fromFine);
    const Analysis analysis = analyse(points);
    QCOMPARE(analysis.dips.size(), std::size_t(1));
    const Dip& dip = analysis.dips.front();
    QCOMPARE(points[static_cast<std::size_t>(dip.index)].fine, fromFine);
    // Curves this coarse are no resonance the fit holds: the centre is the readings'.
    QVERIFY(!dip.fit);
    QVERIFY2(std::abs(dip.frequencyMHz - frequencyMHz) < 1e-9,
             qPrintable(QString::number(dip.frequencyMHz, 'f', 7)));
    QCOMPARE(dip.minimumSwr, minimumSwr);
}

void TestSweepAnalysis::bandwidthsInterpolateAndStopAtTheEnds() {
    // 1.5 is crossed a third of the way from 14.1 to 14.2 and halfway from 14.3 to 14.4.
    const Analysis a = analyse(curve(14, {4, 1.75, 1.0, 1.25, 1.75, 4}));
    QCOMPARE(a.dips.size(), std::size_t(1));
    const Bandwidth& bw = a.dips[0].bandwidths[0];
    QCOMPARE(bw.level, 1.5);
    QVERIFY(std::abs(*bw.lowerMHz - (14.1 + 0.1 / 3)) < 1e-9);
    QVERIFY(std::abs(*bw.upperMHz - 14.35) < 1e-9);
    const double width = (14.35 - 14.1 - 0.1 / 3) * 1000;
    QVERIFY(std::abs(*bw.widthKHz() - width) < 1e-6);
    QVERIFY(std::abs(*bw.percentOf(a.dips[0].frequencyMHz) -
                     width / 1000 / a.dips[0].frequencyMHz * 100) < 1e-9);

    // The curve rises above 3 only on the right: the lower crossing is beyond the sweep.
    const Analysis edge = analyse(curve(1, {1.2, 2.5, 3.5}));
    QCOMPARE(edge.dips.size(), std::size_t(1));
    const Bandwidth& three = edge.dips[0].bandwidths[2];
    QVERIFY(!three.lowerMHz);
    QVERIFY(three.upperMHz);
    QVERIFY(!three.widthKHz());
    QVERIFY(!three.percentOf(1));
}

void TestSweepAnalysis::loadedValuesAreDerivedAndMarkedClipped() {
    SweepData data;
    data[0] = {1.0f, 10.0f};
    data[1] = {1.1f, 2.5f};
    const auto linear = SweepDetails::fromStored(data, true).points();
    QCOMPARE(linear.size(), std::size_t(2));
    QVERIFY(linear[0].swrClipped);
    QCOMPARE(linear[1].swr, 2.5);
    QVERIFY(!linear[1].swrClipped);
    QVERIFY(!linear[1].forwardMillivolts);

    data[0].value = 2.0f; // logarithmic: 100, the clip limit
    data[1].value = static_cast<float>(std::log10(1.5));
    const auto log = SweepDetails::fromStored(data, false).points();
    QVERIFY(log[0].swrClipped);
    QVERIFY(std::abs(log[1].swr - 1.5) < 1e-6);
    QVERIFY(!log[1].swrClipped);
}

void TestSweepAnalysis::tableSaysBeyondSweepAndNoDip() {
    const QString table = formatAnalysis(analyse(curve(1, {1.2, 2.5, 3.5})));
    QVERIFY(table.startsWith("Lowest SWR 1.20 at 1.0000 MHz\n"));
    QVERIFY(table.contains("beyond sweep"));
    QVERIFY(table.endsWith("No resonance fits dip 1: its SWR min is the lowest reading's.\n"));
    // Every line of the table has its columns in the same places.
    const QStringList lines = table.split('\n', Qt::SkipEmptyParts).mid(1, 4);
    for (const QString& line : lines)
        QCOMPARE(line.size(), lines.first().size());

    const QString none = formatAnalysis(analyse(curve(1, {4.2, 5})));
    QCOMPARE(none,
             QStringLiteral("Lowest SWR 4.20 at 1.0000 MHz\nNo dip below SWR 3 in this sweep.\n"));
}

void TestSweepAnalysis::anEarlierPassesTailIsLeftOut() {
    // The last pass, seven points from 14 to 14.6 MHz in 100 kHz steps, over the rest of an
    // earlier pass in 50 kHz steps, whose eighth point was at 14.35 MHz.
    std::vector<PointDetails> points = curve(14, {4, 2, 1.2, 2, 4, 4.5, 5});
    const std::vector<PointDetails> earlier = curve(14.35, {4, 1.1, 4, 5});
    points.insert(points.end(), earlier.begin(), earlier.end());
    const Analysis analysis = analyse(points);
    QCOMPARE(analysis.staleTail, 4);
    QCOMPARE(analysis.dips.size(), std::size_t(1));
    QVERIFY(formatAnalysis(analysis).startsWith("4 points after the frequencies stop rising"));

    // A frequency held twice (a file may) counts once and cuts nothing off.
    std::vector<PointDetails> twice = curve(14, {4, 2, 1.2, 2, 4});
    twice.insert(twice.begin() + 1, twice[1]);
    const Analysis once = analyse(twice);
    QCOMPARE(once.staleTail, 0);
    QCOMPARE(once.dips.size(), std::size_t(1));
}

void TestSweepAnalysis::impossibleLoadedPointsAreLeftOut_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<float>("frequencyMHz");
    QTest::addColumn<float>("value");
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("frequency -1e38") << true << -1e38f << 1.0f;
    QTest::newRow("frequency 1.1e13 MHz") << true << 1.1e13f << 1.0f;
    QTest::newRow("frequency past the word") << false << 90.5f << 0.0f;
    QTest::newRow("negative linear value") << true << 5.0f << -3e38f;
    QTest::newRow("linear value below SWR 1") << true << 5.0f << 0.5f;
    QTest::newRow("infinite linear value") << true << 5.0f << inf;
    QTest::newRow("negative logarithmic value") << false << 5.0f << -0.5f;
    QTest::newRow("logarithmic value past 100") << false << 5.0f << 2.5f;
}

void TestSweepAnalysis::impossibleLoadedPointsAreLeftOut() {
    // The table keeps what the file holds; the analysis takes only what an analyser could give.
    QFETCH(bool, linear);
    QFETCH(float, frequencyMHz);
    QFETCH(float, value);
    const float swr2 = linear ? 2.0f : static_cast<float>(std::log10(2.0));
    const float swr3 = linear ? 3.0f : static_cast<float>(std::log10(3.0));
    SweepData data;
    data[0] = {14.0f, swr3};
    data[1] = {frequencyMHz, value};
    data[2] = {14.1f, swr2};
    data[3] = {14.2f, swr3};
    const SweepDetails details = SweepDetails::fromStored(data, linear);
    QCOMPARE(details.points().size(), std::size_t(4));
    QVERIFY(!details.points()[1].usable);

    const Analysis analysis = analyse(details.points());
    QCOMPARE(analysis.leftOut, 1);
    QVERIFY(std::abs(*analysis.lowestSwr - 2.0) < 1e-6);
    QCOMPARE(analysis.lowestFrequencyMHz, double(14.1f));
    const QString table = formatAnalysis(analysis);
    QVERIFY(table.startsWith("1 of the file's points left out"));
    QVERIFY(table.contains("Lowest SWR 2.00 at 14.1000 MHz"));
}

QTEST_GUILESS_MAIN(TestSweepAnalysis)
#include "tst_sweepanalysis.moc"
