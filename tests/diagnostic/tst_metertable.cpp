#include "metertable.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

class TestMeterTable : public QObject {
    Q_OBJECT
  private slots:
    void getMeterVal_data();
    void getMeterVal();
    void rowsOutsideTheTableStayEmpty();
};

void TestMeterTable::getMeterVal_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<std::optional<int>>("position");

    // Every row gives its own position.
    const double swrs[] = {1,   1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.1, 2.2, 2.3, 2.4,
                           2.5, 2.6, 2.7, 2.8, 2.9, 3,   3.2, 3.5, 4,   4.5, 5,   5.6, 6.3, 7,   8,
                           9,   10,  12,  14,  17,  20,  24,  28,  33,  38,  45,  52,  60,  70};
    const int positions[] = {27, 28, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43,
                             45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                             61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74};
    for (int i = 0; i < 44; ++i)
        QTest::addRow("row %d, SWR %g", i + 1, swrs[i]) << swrs[i] << std::optional<int>(positions[i]);

    QTest::newRow("below 1") << 0.5 << std::optional<int>(27);
    QTest::newRow("100, the undefined SWR") << 100.0 << std::optional<int>(74);
    QTest::newRow("1000") << 1000.0 << std::optional<int>(74);
    QTest::newRow("midway 8.5: lower row") << 8.5 << std::optional<int>(60);
    QTest::newRow("midway 11: lower row") << 11.0 << std::optional<int>(62);
    QTest::newRow("midway 13: lower row") << 13.0 << std::optional<int>(63);
    QTest::newRow("1.04 nearer 1") << 1.04 << std::optional<int>(27);
    QTest::newRow("1.27 nearer 1.3") << 1.27 << std::optional<int>(31);
    QTest::newRow("2.26 nearer 2.3") << 2.26 << std::optional<int>(42);
    QTest::newRow("3.3 nearer 3.2") << 3.3 << std::optional<int>(52);
    QTest::newRow("6.6 nearer 6.3") << 6.6 << std::optional<int>(58);
    QTest::newRow("15 nearer 14") << 15.0 << std::optional<int>(64);
    QTest::newRow("50 nearer 52") << 50.0 << std::optional<int>(72);
    QTest::newRow("100068 still the top row") << 100068.0 << std::optional<int>(74);
    QTest::newRow("100069 beyond every row") << 100069.0 << std::optional<int>();
    QTest::newRow("not a number") << std::nan("") << std::optional<int>();
}

void TestMeterTable::getMeterVal() {
    QFETCH(double, swr);
    QFETCH(std::optional<int>, position);
    const MeterTable table;
    QCOMPARE(table.GetMeterVal(swr), position);
}

void TestMeterTable::rowsOutsideTheTableStayEmpty() {
    const MeterTable table;
    QCOMPARE(table.MeterSwr[0], 0.0);
    QCOMPARE(table.MeterPos[0], 0);
    for (int row = 45; row <= 100; ++row) {
        QCOMPARE(table.MeterSwr[row], 0.0);
        QCOMPARE(table.MeterPos[row], 0);
    }
    QCOMPARE(table.MeterSwr[44], 70.0);
    QCOMPARE(table.MeterPos[44], 74);
}

QTEST_APPLESS_MAIN(TestMeterTable)
#include "tst_metertable.moc"
