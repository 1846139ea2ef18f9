// The meter table: its rows rise in order, an SWR gives the position of the nearest row (the first
// of two equally near), and nothing comes back once no row is nearer than 99999.
#include "diagnostic/metertable.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <set>

Q_DECLARE_METATYPE(std::optional<int>)

namespace {
constexpr int First = MeterTable::FirstRow;
constexpr int Last = MeterTable::LastRow;
} // namespace

class TestMeterTable : public QObject {
    Q_OBJECT
  private slots:
    void rowsRiseInOrder();
    void everyRowGivesItsOwnPosition();
    void nearerRowWins();
    void equallyNearRowsGiveTheFirst();
    void needleNeverFallsAsTheSwrRises();
    void getMeterVal_data();
    void getMeterVal();
};

// Rows 1 to 44 filled, each with a higher SWR and a higher position than the row before; row 0
// and the rows past the last stay empty.
void TestMeterTable::rowsRiseInOrder() {
    const MeterTable table;
    QCOMPARE(Last - First + 1, 44);
    QCOMPARE(table.rowSwr[0], 0.0);
    QCOMPARE(table.rowPosition[0], 0);
    for (int row = First + 1; row <= Last; ++row) {
        QVERIFY2(table.rowSwr[row] > table.rowSwr[row - 1], qPrintable(QString::number(row)));
        QVERIFY2(table.rowPosition[row] > table.rowPosition[row - 1],
                 qPrintable(QString::number(row)));
    }
    for (int row = Last + 1; row < static_cast<int>(table.rowSwr.size()); ++row) {
        QCOMPARE(table.rowSwr[row], 0.0);
        QCOMPARE(table.rowPosition[row], 0);
    }
    // The ends of the printed scale.
    QCOMPARE(table.rowSwr[First], 1.0);
    QCOMPARE(table.rowPosition[First], 27);
    QCOMPARE(table.rowSwr[Last], 70.0);
    QCOMPARE(table.rowPosition[Last], 74);
}

void TestMeterTable::everyRowGivesItsOwnPosition() {
    const MeterTable table;
    for (int row = First; row <= Last; ++row)
        QCOMPARE(table.needlePosition(table.rowSwr[row]),
                 std::optional<int>(table.rowPosition[row]));
}

// Between two rows the needle goes to the nearer one: there is no interpolation.
void TestMeterTable::nearerRowWins() {
    const MeterTable table;
    for (int row = First; row < Last; ++row) {
        const double low = table.rowSwr[row];
        const double gap = table.rowSwr[row + 1] - low;
        const QString at = QStringLiteral("between %1 and %2").arg(low).arg(low + gap);
        QVERIFY2(table.needlePosition(low + 0.4 * gap) == table.rowPosition[row], qPrintable(at));
        QVERIFY2(table.needlePosition(low + 0.6 * gap) == table.rowPosition[row + 1],
                 qPrintable(at));
    }
}

// Halfway between two whole-number rows both are exactly as near: the first, lower row wins.
void TestMeterTable::equallyNearRowsGiveTheFirst() {
    const MeterTable table;
    int ties = 0;
    for (int row = First; row < Last; ++row) {
        const double low = table.rowSwr[row];
        const double high = table.rowSwr[row + 1];
        if (low != std::floor(low) || high != std::floor(high))
            continue;
        ++ties;
        const double midway = (low + high) / 2;
        QVERIFY2(table.needlePosition(midway) == table.rowPosition[row],
                 qPrintable(QString::number(midway)));
        QVERIFY2(table.needlePosition(std::nextafter(midway, high)) == table.rowPosition[row + 1],
                 qPrintable(QString::number(midway)));
    }
    QVERIFY(ties >= 10);
}

// Over the scale and beyond it the needle only ever moves up, through the positions of the rows
// and no others.
void TestMeterTable::needleNeverFallsAsTheSwrRises() {
    const MeterTable table;
    std::set<int> rows;
    for (int row = First; row <= Last; ++row)
        rows.insert(table.rowPosition[row]);
    std::set<int> seen;
    int previous = 0;
    for (int step = 0; step <= 20000; ++step) {
        const double swr = step / 100.0;
        const std::optional<int> position = table.needlePosition(swr);
        QVERIFY2(position, qPrintable(QString::number(swr)));
        QVERIFY2(*position >= previous, qPrintable(QString::number(swr)));
        previous = *position;
        seen.insert(*position);
    }
    QCOMPARE(seen, rows);
}

void TestMeterTable::getMeterVal_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<std::optional<int>>("position");
    QTest::newRow("1") << 1.0 << std::optional<int>(27);
    QTest::newRow("1.5") << 1.5 << std::optional<int>(33);
    QTest::newRow("3") << 3.0 << std::optional<int>(51);
    QTest::newRow("70") << 70.0 << std::optional<int>(74);
    QTest::newRow("below 1") << 0.5 << std::optional<int>(27);
    QTest::newRow("0") << 0.0 << std::optional<int>(27);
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
    // 99999 from the last row, 70, is no longer nearer than the starting distance.
    QTest::newRow("100068 still the top row") << 100068.0 << std::optional<int>(74);
    QTest::newRow("100069 beyond every row") << 100069.0 << std::optional<int>();
    QTest::newRow("far below every row") << -99999.0 << std::optional<int>();
    QTest::newRow("not a number") << std::nan("") << std::optional<int>();
}

void TestMeterTable::getMeterVal() {
    QFETCH(double, swr);
    QFETCH(std::optional<int>, position);
    const MeterTable table;
    QCOMPARE(table.needlePosition(swr), position);
}

QTEST_APPLESS_MAIN(TestMeterTable)
#include "tst_metertable.moc"
