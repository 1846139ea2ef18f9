#include "diagnostic/meterface.h"

#include <QTest>

#include <cmath>

using namespace meterface;

class TestMeterFace : public QObject {
    Q_OBJECT
  private slots:
    void needleDirections_data();
    void needleDirections();
    void crossings_data();
    void crossings();
    void everyRowMeetsTheScaleAtItsOwnAngle();
    void scaleRunsFromColumn50To460();
    void marks();
    void powerScale();
    void fitKeepsProportionsAndCentres_data();
    void fitKeepsProportionsAndCentres();
};

void TestMeterFace::needleDirections_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QPointF>("tip"); // of a needle 100 pixels long
    QTest::newRow("0 points left") << 0 << QPointF(Pivot.x() - 100, Pivot.y());
    QTest::newRow("50 points up") << 50 << QPointF(Pivot.x(), Pivot.y() - 100);
    QTest::newRow("100 points right") << 100 << QPointF(Pivot.x() + 100, Pivot.y());
    QTest::newRow("25 at 45 degrees")
        << 25 << QPointF(Pivot.x() - 100 / std::sqrt(2.0), Pivot.y() - 100 / std::sqrt(2.0));
}

void TestMeterFace::needleDirections() {
    QFETCH(int, position);
    QFETCH(QPointF, tip);
    QCOMPARE(Pivot, QPointF(252, 350));
    const QLineF n = needle(position, 100);
    QCOMPARE(n.p1(), Pivot);
    QVERIFY2(QLineF(n.p2(), tip).length() < 1e-9,
             qPrintable(QStringLiteral("tip %1,%2").arg(n.p2().x()).arg(n.p2().y())));
}

void TestMeterFace::crossings_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<double>(
        "x"); // where the needle crosses the scale line, 220 pixels above the pivot
    QTest::newRow("27, the left end of the scale") << 27 << 58.0439;
    QTest::newRow("50, straight up") << 50 << 252.0;
    QTest::newRow("74, the right end of the scale") << 74 << 458.5938;
}

void TestMeterFace::crossings() {
    QFETCH(int, position);
    QFETCH(double, x);
    const QPointF crossing = scaleCrossing(position);
    QVERIFY2(std::fabs(crossing.x() - x) < 1e-4, qPrintable(QString::number(crossing.x(), 'f', 6)));
    QCOMPARE(crossing.y(), 130.0);
}

void TestMeterFace::everyRowMeetsTheScaleAtItsOwnAngle() {
    const MeterTable table;
    for (int row = MeterTable::FirstRow; row <= MeterTable::LastRow; ++row) {
        const int position = table.rowPosition[row];
        const QPointF crossing = scaleCrossing(position);
        QCOMPARE(crossing.y(), Pivot.y() - 220);
        // The drawn needle, long enough to pass the line, goes through that point.
        const QLineF n = needle(position, 312);
        QPointF hit;
        QCOMPARE(n.intersects(QLineF(0, ScaleY, Width, ScaleY), &hit), QLineF::BoundedIntersection);
        QVERIFY(QLineF(hit, crossing).length() < 1e-9);
    }
}

void TestMeterFace::scaleRunsFromColumn50To460() {
    QVERIFY(std::fabs(scaleCrossing(27).x() - 50) < 10);
    QVERIFY(std::fabs(scaleCrossing(74).x() - 460) < 10);
    QVERIFY(ScaleY >= 129 && ScaleY <= 132);
}

void TestMeterFace::marks() {
    struct Expected {
        MarkKind kind;
        int position;
        const char* above;
        const char* below;
    };
    const Expected expected[] = {
        {MarkKind::Long, 27, "1", "0"},  {MarkKind::Short, 28, "", ""},
        {MarkKind::Short, 30, "", ""},   {MarkKind::Short, 31, "", ""},
        {MarkKind::Short, 32, "", ""},   {MarkKind::Long, 33, "1.5", "4"},
        {MarkKind::Short, 34, "", ""},   {MarkKind::Short, 36, "", ""},
        {MarkKind::Short, 37, "", ""},   {MarkKind::Short, 38, "", ""},
        {MarkKind::Long, 39, "2", "11"}, {MarkKind::Short, 45, "", ""},
        {MarkKind::Long, 51, "3", "25"}, {MarkKind::Set, 74, "SET", ""},
    };
    const std::vector<Mark> marks = swrMarks(MeterTable());
    QCOMPARE(marks.size(), std::size(expected));
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        QCOMPARE(m.kind, expected[i].kind);
        QCOMPARE(m.position, expected[i].position);
        QCOMPARE(m.above, QString::fromLatin1(expected[i].above));
        QCOMPARE(m.below, QString::fromLatin1(expected[i].below));
        QCOMPARE(m.foot, scaleCrossing(m.position));
        if (i > 0)
            QVERIFY(m.foot.x() > marks[i - 1].foot.x());
    }
}

void TestMeterFace::powerScale() {
    QCOMPARE(powerMarkX(0), PowerScaleLeft);
    QCOMPARE(powerMarkX(PowerScaleMarks - 1), PowerScaleRight);
    QCOMPARE(PowerScaleLeft, 121.0);
    QCOMPARE(PowerScaleRight, 390.0);
    QCOMPARE(PowerScaleMarks, 11);
}

void TestMeterFace::fitKeepsProportionsAndCentres_data() {
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("Diagnostic window's meter, 371 x 279")
        << QSizeF(371, 279) << 371.0 / 504 << QPointF(0, (279 - 350 * 371.0 / 504) / 2);
    QTest::newRow("exact face") << QSizeF(504, 350) << 1.0 << QPointF(0, 0);
    QTest::newRow("wide area") << QSizeF(1000, 175) << 0.5 << QPointF((1000 - 252) / 2.0, 0);
}

void TestMeterFace::fitKeepsProportionsAndCentres() {
    QFETCH(QSizeF, area);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    const Fit fit = fitInto(area);
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.origin, origin);
    // The pivot lands on the bottom middle of the fitted face.
    QCOMPARE(fit.map(Pivot), QPointF(area.width() / 2, origin.y() + Height * scale));
}

QTEST_APPLESS_MAIN(TestMeterFace)
#include "tst_meterface.moc"
