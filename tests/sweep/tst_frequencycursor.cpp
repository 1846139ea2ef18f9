// Where the frequency readout goes for a press on the plot, and what it says.
#include "frequencycursor.h"

#include <QTest>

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
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption");
    // Label 0.08 MHz wide and -0.5 SWR high (its height is negative in the upward scale).
    QTest::newRow("left press inside") << true << 14.237f << 3.0f << 14.0 << 15.0 << true << "14.24";
    QTest::newRow("right press inside") << false << 14.237f << 3.0f << 14.0 << 15.0 << false << "";
    QTest::newRow("at the start itself") << true << 14.0f << 3.0f << 14.0 << 15.0 << true << "14.00";
    QTest::newRow("at the end itself") << true << 15.0f << 3.0f << 14.0 << 15.0 << true << "15.00";
    QTest::newRow("left margin") << true << 13.99f << 3.0f << 14.0 << 15.0 << false << "";
    QTest::newRow("right margin") << true << 15.01f << 3.0f << 14.0 << 15.0 << false << "";
    QTest::newRow("half rounds away from zero") << true << 14.125f << 3.0f << 14.0 << 15.0 << true << "14.13";
    QTest::newRow("below one megahertz") << true << 0.5f << 1.5f << 0.0 << 1.0 << true << "0.50";
    QTest::newRow("whole range, near the bottom") << true << 29.996f << 0.6f << 1.0 << 30.0 << true << "30.00";
}

void TestFrequencyCursor::placement() {
    QFETCH(bool, left);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, shown);
    QFETCH(QString, caption);
    const double width = 0.08;
    const double height = -0.5;
    const auto placement = cursorFor(left, x, y, start, end, width, height);
    QCOMPARE(placement.has_value(), shown);
    if (!placement)
        return;
    QCOMPARE(placement->caption, caption);
    // Centred across on the pointer, its top one label height below it.
    QCOMPARE(placement->left, double(x) - width / 2);
    QCOMPARE(placement->top, double(y) + height);
}

QTEST_GUILESS_MAIN(TestFrequencyCursor)
#include "tst_frequencycursor.moc"
