// A change between Linear and Logarithmic converts the values already in the table.
#include "sweep/displayconversion.h"

#include <QTest>

#include <cmath>

class TestDisplayConversion : public QObject {
    Q_OBJECT
  private slots:
    void convertsFromTheUnclippedSwr_data();
    void convertsFromTheUnclippedSwr();
    void columnsBeyondTheDetailsConvertFromTheirValue();
};

void TestDisplayConversion::convertsFromTheUnclippedSwr_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<float>("linear");
    QTest::addColumn<float>("logarithmic");
    QTest::newRow("SWR 1") << 1.0 << 1.0f << 0.0f;
    QTest::newRow("SWR 2") << 2.0 << 2.0f << float(std::log10(2.0));
    QTest::newRow("SWR 12.5: clipped in linear, not in logarithmic")
        << 12.5 << 10.0f << float(std::log10(12.5));
    QTest::newRow("SWR 150: clipped in both") << 150.0 << 10.0f << 2.0f;
}

void TestDisplayConversion::convertsFromTheUnclippedSwr() {
    QFETCH(double, swr);
    QFETCH(float, linear);
    QFETCH(float, logarithmic);
    SweepData table;
    table[0] = {14.2f, linear};
    const std::vector<PointDetails> details{PointDetails{14.2, swr, false, 100.0, 10.0}};
    // Linear to logarithmic and back: the clipped value of SWR 12.5 comes back as 12.5's log.
    displayconversion::convertTable(table, details, false);
    QCOMPARE(table[0].value, logarithmic);
    displayconversion::convertTable(table, details, true);
    QCOMPARE(table[0].value, linear);
    QCOMPARE(table[0].frequencyMHz, 14.2f);
    QCOMPARE(table.pointCount(), 1);
}

void TestDisplayConversion::columnsBeyondTheDetailsConvertFromTheirValue() {
    // Mid-pass of a repeating sweep: columns 0 and 1 are of the running pass, 2 and 3 still of the
    // pass before, which the details no longer describe.
    SweepData table;
    table[0] = {1.0f, 12.5f};
    table[1] = {2.0f, 3.0f};
    table[2] = {3.0f, 10.0f};
    table[3] = {4.0f, 2.0f};
    const std::vector<PointDetails> details{
        PointDetails{1.0, 12.5, false, 1.0, 1.0}, PointDetails{2.0, 3.0, false, 1.0, 1.0},
        PointDetails{1.0, 5.0, false, 1.0, 1.0}}; // a stale column
    table[0].value = 10.0f;                       // as linear mode stored it
    displayconversion::convertTable(table, details, false);
    QCOMPARE(table[0].value, float(std::log10(12.5)));
    QCOMPARE(table[1].value, float(std::log10(3.0)));
    QCOMPARE(table[2].value, 1.0f);
    QCOMPARE(table[3].value, float(std::log10(2.0)));
    QCOMPARE(table[4].frequencyMHz, 0.0f);
    QCOMPARE(table[4].value, 0.0f);
}

QTEST_GUILESS_MAIN(TestDisplayConversion)
#include "tst_displayconversion.moc"
