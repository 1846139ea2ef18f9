// Where the frequency readout goes for a press on the plot, and what it says.
#include "scope/frequencycursor.h"

#include <QTest>

#include <cmath>

class TestFrequencyCursor : public QObject {
    Q_OBJECT
  private slots:
    void placement_data();
    void placement();
};

void TestFrequencyCursor::placement_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("caption"); // empty: nothing shown
    QTest::addColumn<double>("labelLeft");
    QTest::addColumn<double>("labelTop");
    // Label 0.08 MHz wide and -0.5 SWR high (its height is negative in the upward scale): centred
    // across on the pointer, its top one label height below it.
    QTest::newRow("left press inside")
        << true << 14.237f << 3.0f << 14.0 << 15.0 << "14.24" << 14.197 << 2.5;
    QTest::newRow("right press inside")
        << false << 14.237f << 3.0f << 14.0 << 15.0 << "" << 0.0 << 0.0;
    QTest::newRow("at the start itself")
        << true << 14.0f << 3.0f << 14.0 << 15.0 << "14.00" << 13.96 << 2.5;
    QTest::newRow("at the end itself")
        << true << 15.0f << 3.0f << 14.0 << 15.0 << "15.00" << 14.96 << 2.5;
    QTest::newRow("left margin") << true << 13.99f << 3.0f << 14.0 << 15.0 << "" << 0.0 << 0.0;
    QTest::newRow("right margin") << true << 15.01f << 3.0f << 14.0 << 15.0 << "" << 0.0 << 0.0;
    QTest::newRow("half rounds away from zero")
        << true << 14.125f << 3.0f << 14.0 << 15.0 << "14.13" << 14.085 << 2.5;
    QTest::newRow("below one megahertz")
        << true << 0.5f << 1.5f << 0.0 << 1.0 << "0.50" << 0.46 << 1.0;
    QTest::newRow("whole range, near the bottom")
        << true << 29.996f << 0.6f << 1.0 << 30.0 << "30.00" << 29.956 << 0.1;
}

void TestFrequencyCursor::placement() {
    QFETCH(bool, left);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, caption);
    QFETCH(double, labelLeft);
    QFETCH(double, labelTop);
    const auto placement = cursorFor(left, x, y, start, end, 0.08, -0.5);
    QCOMPARE(placement.has_value(), !caption.isEmpty());
    if (!placement)
        return;
    QCOMPARE(placement->caption, caption);
    // The pointer came in single precision.
    QVERIFY2(std::fabs(placement->left - labelLeft) < 1e-6,
             qPrintable(QString::number(placement->left, 'f', 9)));
    QVERIFY2(std::fabs(placement->top - labelTop) < 1e-6,
             qPrintable(QString::number(placement->top, 'f', 9)));
}

QTEST_GUILESS_MAIN(TestFrequencyCursor)
#include "tst_frequencycursor.moc"
