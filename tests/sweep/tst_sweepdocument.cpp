// The sweep is its points: the values the scope plots and a file keeps are derived from them for
// the display mode in force, and a loaded file's own values stand in its own mode.
#include "sweep/sweepdocument.h"

#include <QTest>

#include <cmath>

class TestSweepDocument : public QObject {
    Q_OBJECT
  private slots:
    void plottedFromTheUnclippedSwr_data();
    void plottedFromTheUnclippedSwr();
    void loadedValuesStandInTheirOwnMode();
    void aPassReplacesTheLoadedValues();
    void finePointsMergeInByFrequency();
};

void TestSweepDocument::plottedFromTheUnclippedSwr_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<float>("linear");
    QTest::addColumn<float>("logarithmic");
    QTest::newRow("SWR 1") << 1.0 << 1.0f << 0.0f;
    QTest::newRow("SWR 2") << 2.0 << 2.0f << 0.30103f;
    QTest::newRow("SWR 12.5: clipped in linear, not in logarithmic") << 12.5 << 10.0f << 1.09691f;
    QTest::newRow("SWR 150: clipped in both") << 150.0 << 10.0f << 2.0f;
}

void TestSweepDocument::plottedFromTheUnclippedSwr() {
    QFETCH(double, swr);
    QFETCH(float, linear);
    QFETCH(float, logarithmic);
    SweepDocument document;
    document.storePoint(0, PointDetails{14.2, swr, false, 100.0, 10.0});
    // Logarithmic to linear and back: the clipped value of SWR 12.5 comes back as 12.5's log.
    QCOMPARE(document.plottedValue(0), logarithmic);
    document.setDisplay(true);
    QCOMPARE(document.table()[0].value, linear);
    document.setDisplay(false);
    QVERIFY(std::abs(document.table()[0].value - logarithmic) < 1e-5f);
    QCOMPARE(document.table()[0].frequencyMHz, 14.2f);
    QCOMPARE(document.table().pointCount(), 1);
}

void TestSweepDocument::loadedValuesStandInTheirOwnMode() {
    // A linear file: SWR 3, a value no analyser gives (57), and the clip limit.
    SweepData file;
    file[0] = {14.0f, 3.0f};
    file[1] = {14.1f, 57.0f};
    file[2] = {14.2f, 10.0f};
    SweepDocument document;
    document.load(file, {true, QStringLiteral("14"), QStringLiteral("15")}, false);
    QCOMPARE(document.table()[1].value, 57.0f);
    document.setDisplay(false);
    QCOMPARE(document.table()[0].value, static_cast<float>(std::log10(3.0)));
    QCOMPARE(document.table()[2].value, 1.0f);
    // Back in the file's mode, every value is the file's again.
    document.setDisplay(true);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(document.table()[n].value, file[n].value);
    QCOMPARE(document.table().pointCount(), 3);
}

void TestSweepDocument::aPassReplacesTheLoadedValues() {
    SweepData file;
    file[0] = {14.0f, 57.0f};
    SweepDocument document;
    document.load(file, {true, QStringLiteral("14"), QStringLiteral("15")}, false);
    document.storePoint(0, PointDetails{14.0, 2.0, false, 100.0, 33.3});
    QCOMPARE(document.table()[0].value, 2.0f);
    QCOMPARE(document.table().pointCount(), 1);
}

void TestSweepDocument::finePointsMergeInByFrequency() {
    SweepDocument document;
    document.storePoint(0, PointDetails{14.0, 3.0, false, 100.0, 50.0});
    document.storePoint(1, PointDetails{14.1, 3.0, false, 100.0, 50.0});
    PointDetails fine{14.05, 1.5, false, 100.0, 20.0};
    fine.fine = true;
    document.mergeFinePoints({fine});
    document.pointsSettled();
    QCOMPARE(document.points().size(), std::size_t(3));
    QCOMPARE(document.table()[1].frequencyMHz, 14.05f);
    QCOMPARE(document.table()[1].value, static_cast<float>(std::log10(1.5)));
    QCOMPARE(document.table()[2].frequencyMHz, 14.1f);
}

QTEST_GUILESS_MAIN(TestSweepDocument)
#include "tst_sweepdocument.moc"
