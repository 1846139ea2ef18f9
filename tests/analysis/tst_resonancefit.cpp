// Dips of synthetic sweeps read as the analyser reads them (whole counts, with noise of a fixed
// seed): found by their shape and their minima fitted.
#include "analysis/sweepanalysis.h"
#include "link/protocol/protocol.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <functional>
#include <random>

namespace {
struct Resonance {
    double centreMHz;
    double ohms;
    double q;
};

double reflection(const std::vector<Resonance>& load, double mhz) {
    double best = 1;
    for (const Resonance& r : load) {
        const std::complex<double> z(r.ohms,
                                     r.ohms * r.q * (mhz / r.centreMHz - r.centreMHz / mhz));
        best = std::min(best, std::abs((z - 50.0) / (z + 50.0)));
    }
    return best;
}

double millivolts(int count) {
    return std::floor(5000.0 * std::clamp(count, 0, 1023) / 1024);
}

// 1 kHz points from `fromMHz` to `toMHz`, each reading off by up to `noise` counts, the forward
// one about `level` counts.
std::vector<PointDetails> sweep(const std::vector<Resonance>& load, double fromMHz, double toMHz,
                                int noise, unsigned seed,
                                const std::function<double(double)>& shape = {}, int level = 800,
                                int stepKHz = 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> off(-noise, noise);
    std::vector<PointDetails> points;
    const int count = static_cast<int>(std::lround((toMHz - fromMHz) * 1000 / stepKHz));
    for (int k = 0; k <= count; ++k) {
        const double mhz = fromMHz + k * stepKHz / 1000.0;
        const double rho = shape ? shape(mhz) : reflection(load, mhz);
        const double forward = millivolts(level + off(random));
        const double reverse = millivolts(static_cast<int>(std::lround(level * rho)) + off(random));
        points.push_back({mhz, protocol::computeSwr(forward, reverse), false, forward, reverse});
    }
    return points;
}

struct Expected {
    double centreMHz;
    double withinKHz;
    int fitted; // 1 fitted, 0 not, -1 either
};
} // namespace

Q_DECLARE_METATYPE(std::vector<PointDetails>)
Q_DECLARE_METATYPE(std::vector<Expected>)

class TestResonanceFit : public QObject {
    Q_OBJECT
  private slots:
    void dips_data();
    void dips();
    void fittedValues();
    void fittedCurve();
    void loadedNoisyFileHasOneDip();
};

void TestResonanceFit::dips_data() {
    QTest::addColumn<std::vector<PointDetails>>("points");
    QTest::addColumn<std::vector<Expected>>("expected");
    const std::vector<Resonance> dipole{{14.2, 58, 14}};
    QTest::newRow("clean") << sweep(dipole, 13.5, 15, 0, 1)
                           << std::vector<Expected>{{14.2, 0.05, true}};
    QTest::newRow("one count, seed 1")
        << sweep(dipole, 13.5, 15, 1, 1) << std::vector<Expected>{{14.2, 1, true}};
    QTest::newRow("one count, seed 2")
        << sweep(dipole, 13.5, 15, 1, 2) << std::vector<Expected>{{14.2, 1, true}};
    QTest::newRow("three counts, seed 1")
        << sweep(dipole, 13.5, 15, 3, 1) << std::vector<Expected>{{14.2, 2, true}};
    QTest::newRow("three counts, seed 2")
        << sweep(dipole, 13.5, 15, 3, 2) << std::vector<Expected>{{14.2, 2, true}};
    QTest::newRow("an unlike pair close together")
        << sweep({{14.2, 58, 14}, {14.62, 80, 30}}, 13.8, 15, 1, 3)
        << std::vector<Expected>{{14.2, 1, true}, {14.62, 1, true}};
    QTest::newRow("a pair 100 kHz apart")
        << sweep({{14.2, 50, 30}, {14.3, 65, 40}}, 13.9, 14.6, 1, 5)
        << std::vector<Expected>{{14.2, 1, true}, {14.3, 1, true}};
    // The sweep starts on the minimum: one flank only, and the centre near the first point.
    QTest::newRow("dip at the edge of the range")
        << sweep(dipole, 14.2, 15, 0, 1) << std::vector<Expected>{{14.2, 5, -1}};
    // Seen through a feed line that loses 2.2 or 3 dB each way: the reflection scaled by 0.6 or
    // 0.5.
    for (double k : {0.6, 0.5})
        QTest::addRow("lossy line, |Γ| x %g", k)
            << sweep({}, 13.5, 15, 1, 4,
                     [&dipole, k](double mhz) { return k * reflection(dipole, mhz); })
            << std::vector<Expected>{{14.2, 2.5, 1}};
    QTest::newRow("flat curve") << sweep({}, 13.5, 15, 1, 1, [](double) { return 0.0; })
                                << std::vector<Expected>{};
    QTest::newRow("no dip: rising all the way")
        << sweep({}, 13.5, 15, 1, 1, [](double mhz) { return 0.55 + 0.2 * (mhz - 13.5); })
        << std::vector<Expected>{};
    // A flat bottom between steep walls: no resonance, so no fit holds.
    QTest::newRow("a fit that cannot hold") << sweep({}, 13.5, 15, 0, 1, [](double mhz) {
        return std::abs(mhz - 14.2) < 0.1 ? 0.05 : 0.55;
    }) << std::vector<Expected>{{14.2, 1, false}};
    // A shallow dip of no resonance's shape, SWR 2.9 down to 2.3: found; fitted or not, its
    // minimum is not above its lowest readings.
    QTest::newRow("shallow dip of another shape") << sweep({}, 13.5, 15, 1, 1, [](double mhz) {
        return 0.487 - 0.1 * std::exp(-std::pow((mhz - 14.2) / 0.05, 2));
    }) << std::vector<Expected>{{14.2, 3, -1}};
    // One reverse reading 40 counts low on a flank: a glitch, no dip.
    std::vector<PointDetails> glitch = sweep(dipole, 13.5, 15, 1, 1);
    PointDetails& bad = glitch[300]; // 13.8 MHz
    bad.reverseMillivolts = *bad.reverseMillivolts - 40 * 5000.0 / 1024;
    bad.swr = protocol::computeSwr(*bad.forwardMillivolts, *bad.reverseMillivolts);
    QTest::newRow("a one-point glitch") << glitch << std::vector<Expected>{{14.2, 1, 1}};
    std::vector<PointDetails> atTheBottom = sweep(dipole, 13.5, 15, 1, 1);
    PointDetails& low = atTheBottom[690]; // 14.19 MHz
    low.reverseMillivolts = std::max(0.0, *low.reverseMillivolts - 40 * 5000.0 / 1024);
    low.swr = protocol::computeSwr(*low.forwardMillivolts, *low.reverseMillivolts);
    QTest::newRow("a glitch at the bottom") << atTheBottom << std::vector<Expected>{{14.2, 1, 1}};
    // A magnetic loop: narrow, but a resonance, falling to its bottom in steps like its
    // neighbours'.
    QTest::newRow("a loop, Q 400")
        << sweep({{7.1, 50, 400}}, 7.0, 7.2, 1, 6) << std::vector<Expected>{{7.1, 1, 1}};
    // Coarse steps: a few points a flank still make a fit.
    QTest::newRow("29 kHz steps, Q 120")
        << sweep({{14.2137, 60, 120}}, 13.2, 15.2, 0, 1, {}, 800, 29)
        << std::vector<Expected>{{14.2137, 0.5, 1}};
    QTest::newRow("59 kHz steps, Q 60") << sweep({{14.2137, 60, 60}}, 12.2, 16.2, 0, 1, {}, 800, 59)
                                        << std::vector<Expected>{{14.2137, 0.5, 1}};
    // A curve that wanders across 3:1 by noise alone: no dip at all.
    QTest::newRow("noise across 3:1")
        << sweep({}, 13.5, 15, 3, 1, [](double) { return 0.5; }) << std::vector<Expected>{};
}

void TestResonanceFit::dips() {
    QFETCH(std::vector<PointDetails>, points);
    QFETCH(std::vector<Expected>, expected);
    const sweepanalysis::Analysis analysis = sweepanalysis::analyse(points);
    QCOMPARE(analysis.dips.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const sweepanalysis::Dip& dip = analysis.dips[i];
        const double offKHz = (dip.frequencyMHz - expected[i].centreMHz) * 1000;
        QVERIFY2(std::abs(offKHz) <= expected[i].withinKHz,
                 qPrintable(QStringLiteral("%1 kHz off").arg(offKHz)));
        if (expected[i].fitted >= 0)
            QCOMPARE(dip.fit.has_value(), expected[i].fitted == 1);
        double lowest = 100; // of the readings within 20 kHz
        for (const PointDetails& point : points)
            if (std::abs(point.frequencyMHz - dip.frequencyMHz) < 0.02)
                lowest = std::min(lowest, point.swr);
        // (The glitch below the bottom is no reading of the curve.)
        if (QByteArray(QTest::currentDataTag()) != "a glitch at the bottom")
            QVERIFY2(dip.minimumSwr <= lowest * 1.02 + 0.02,
                     qPrintable(QString::number(dip.minimumSwr)));
    }
    // One answer: the lowest SWR is the fitted minimum of the dip that holds the lowest reading.
    if (!expected.empty() && expected.front().fitted == 1 && expected.size() == 1) {
        QVERIFY(analysis.lowestFitted);
        QCOMPARE(analysis.lowestFrequencyMHz, analysis.dips.front().frequencyMHz);
        QCOMPARE(*analysis.lowestSwr, analysis.dips.front().minimumSwr);
    }
}

void TestResonanceFit::fittedValues() {
    // Clean readings of the dipole: its centre, Q and lowest SWR come back, with an uncertainty of
    // a fraction of a kHz.
    const auto fit = sweepanalysis::analyse(sweep({{14.2, 58, 14}}, 13.5, 15, 0, 1)).dips.at(0).fit;
    QVERIFY(fit);
    QVERIFY(std::abs(fit->centreMHz - 14.2) < 5e-5);
    QVERIFY(std::abs(fit->q - 14) < 0.5);
    QVERIFY(std::abs(fit->minimumSwr - 1.16) < 0.01);
    QVERIFY(fit->uncertaintyKHz < 0.2);
    // Three counts of noise: the uncertainty says so.
    const auto noisy =
        sweepanalysis::analyse(sweep({{14.2, 58, 14}}, 13.5, 15, 3, 1)).dips.at(0).fit;
    QVERIFY(noisy);
    QVERIFY(noisy->uncertaintyKHz > fit->uncertaintyKHz);
    QVERIFY(noisy->uncertaintyKHz < 2);
}

// The fitted curve is the load's, across the dip and up its flanks, with no lossy line in it.
void TestResonanceFit::fittedCurve() {
    const std::vector<Resonance> dipole{{14.2, 58, 14}};
    const auto fit = sweepanalysis::analyse(sweep(dipole, 13.5, 15, 0, 1)).dips.at(0).fit;
    QVERIFY(fit);
    QCOMPARE(fit->lineFactor, 1.0);
    for (double mhz : {13.6, 14.0, 14.15, 14.2, 14.25, 14.4, 14.9})
        QVERIFY2(std::abs(resonancefit::reflectionAt(*fit, mhz) - reflection(dipole, mhz)) < 0.001,
                 qPrintable(QString::number(mhz)));
}

// The same noisy sweep at a quarter of full scale, read back from a file: the readings are gone,
// so the margin a dip needs comes from the points' own scatter.
void TestResonanceFit::loadedNoisyFileHasOneDip() {
    std::vector<PointDetails> loaded = sweep({{14.2, 58, 14}}, 13.5, 15, 3, 1, {}, 205);
    QCOMPARE(sweepanalysis::analyse(loaded).dips.size(), std::size_t(1));
    for (PointDetails& point : loaded) {
        point.forwardMillivolts.reset();
        point.reverseMillivolts.reset();
    }
    const sweepanalysis::Analysis analysis = sweepanalysis::analyse(loaded);
    QCOMPARE(analysis.dips.size(), std::size_t(1));
    QVERIFY2(std::abs(analysis.dips.front().frequencyMHz - 14.2) < 0.005,
             qPrintable(QString::number(analysis.dips.front().frequencyMHz, 'f', 5)));
}

QTEST_APPLESS_MAIN(TestResonanceFit)
#include "tst_resonancefit.moc"
