// The readout line's values of a point, measured or read from a file, and the point nearest the
// pointer.
#include "sweep/pointreadout.h"
#include "sweepdata/sweepdetails.h"

#include <QTest>

class TestPointReadout : public QObject {
    Q_OBJECT
  private slots:
    void measuredPoint_data();
    void measuredPoint();
    void pointFromAFile_data();
    void pointFromAFile();
    void nearestPoint_data();
    void nearestPoint();
};

void TestPointReadout::measuredPoint_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<double>("swr");
    QTest::addColumn<QString>("text");
    QTest::newRow("SWR 1.23") << 14.215 << 1.23
                              << "14.215 MHz   SWR 1.23   RL 19.7 dB   |Γ| 0.103   reflected 1.1 %";
    QTest::newRow("SWR 2") << 7.1 << 2.0
                           << "7.100 MHz   SWR 2.00   RL 9.5 dB   |Γ| 0.333   reflected 11.1 %";
    QTest::newRow("a perfect match")
        << 3.6 << 1.0 << "3.600 MHz   SWR 1.00   RL ∞ dB   |Γ| 0.000   reflected 0.0 %";
    // A measured SWR above the clip limits is known, and shown as it is.
    QTest::newRow("SWR 150") << 1.9 << 150.0
                             << "1.900 MHz   SWR 150.00   RL 0.1 dB   |Γ| 0.987   reflected 97.4 %";
}

void TestPointReadout::measuredPoint() {
    QFETCH(double, mhz);
    QFETCH(double, swr);
    QFETCH(QString, text);
    QCOMPARE(pointreadout::text(PointDetails{mhz, swr, false, 100.0, 10.0}), text);
}

void TestPointReadout::pointFromAFile_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("linear, at the clip limit")
        << true << 10.0f
        << "14.215 MHz   SWR ≥ 10   RL ≤ 1.7 dB   |Γ| ≥ 0.818   reflected ≥ 66.9 %";
    QTest::newRow("logarithmic, at the clip limit")
        << false << 2.0f
        << "14.215 MHz   SWR ≥ 100   RL ≤ 0.2 dB   |Γ| ≥ 0.980   reflected ≥ 96.1 %";
    QTest::newRow("linear, below the limit")
        << true << 1.23f << "14.215 MHz   SWR 1.23   RL 19.7 dB   |Γ| 0.103   reflected 1.1 %";
    QTest::newRow("logarithmic, SWR 2")
        << false << 0.30103f << "14.215 MHz   SWR 2.00   RL 9.5 dB   |Γ| 0.333   reflected 11.1 %";
}

void TestPointReadout::pointFromAFile() {
    QFETCH(bool, linear);
    QFETCH(float, stored);
    QFETCH(QString, text);
    SweepData table;
    table[0] = {14.215f, stored};
    const SweepDetails details = SweepDetails::fromStored(table, linear);
    QCOMPARE(pointreadout::text(details.points().at(0)), text);
}

void TestPointReadout::nearestPoint_data() {
    QTest::addColumn<double>("pointer");
    QTest::addColumn<int>("nearest");
    QTest::newRow("below the first") << 0.5 << 0;
    QTest::newRow("on a point") << 2.0 << 1;
    QTest::newRow("nearer the lower") << 2.4 << 1;
    QTest::newRow("halfway takes the lower") << 2.5 << 1;
    QTest::newRow("nearer the upper") << 2.6 << 2;
    QTest::newRow("beyond the last") << 9.0 << 3;
}

void TestPointReadout::nearestPoint() {
    QFETCH(double, pointer);
    QFETCH(int, nearest);
    std::vector<PointDetails> points;
    for (double mhz : {1.0, 2.0, 3.0, 4.0})
        points.push_back(PointDetails{mhz, 1.5, false, std::nullopt, std::nullopt});
    QCOMPARE(pointreadout::nearest(points, pointer), std::optional<std::size_t>(nearest));
    QCOMPARE(pointreadout::nearest({}, pointer), std::nullopt);
}

QTEST_GUILESS_MAIN(TestPointReadout)
#include "tst_pointreadout.moc"
