#include "sweep/markerset.h"

#include <QTest>

namespace {
// Points every 10 kHz from 14 MHz; SWR 3 falling to 1.5 at 14.05 MHz and rising again.
std::vector<PointDetails> points() {
    std::vector<PointDetails> out;
    for (int k = 0; k <= 10; ++k) {
        PointDetails p;
        p.frequencyMHz = 14 + k * 0.01;
        p.swr = 1.5 + std::abs(k - 5) * 0.3;
        out.push_back(p);
    }
    return out;
}

QList<int> numbers(const MarkerSet& set) {
    QList<int> out;
    for (const Marker& m : set.markers())
        out << m.number;
    return out;
}
} // namespace

class TestMarkerSet : public QObject {
    Q_OBJECT
  private slots:
    void placedOnTheNearestPoint();
    void aFifthReplacesTheOldest();
    void removedNearAPointer();
    void keysMoveTheSelectedMarker();
    void newRangeKeepsOnlyMarkersInside();
    void tableLines();
    void markerReadsAPointReadBackInSinglePrecision();
};

void TestMarkerSet::placedOnTheNearestPoint() {
    MarkerSet set;
    QCOMPARE(set.place({}, 14.0), std::nullopt);
    QCOMPARE(set.place(points(), 14.0262), std::optional<int>(1));
    QCOMPARE(set.markers().front().frequencyMHz, 14.03);
    QCOMPARE(set.place(points(), 13.0), std::optional<int>(2));
    QCOMPARE(set.markers().back().frequencyMHz, 14.0);
    QCOMPARE(set.selected(), std::optional<int>(2));
}

void TestMarkerSet::aFifthReplacesTheOldest() {
    MarkerSet set;
    for (double f : {14.0, 14.01, 14.02, 14.03})
        set.place(points(), f);
    set.remove(2);
    QCOMPARE(set.place(points(), 14.05), std::optional<int>(2)); // the lowest free number
    QCOMPARE(numbers(set), (QList<int>{1, 3, 4, 2}));
    QCOMPARE(set.place(points(), 14.1), std::optional<int>(1)); // all four placed: M1, the oldest
    QCOMPARE(numbers(set), (QList<int>{3, 4, 2, 1}));
    QCOMPARE(set.markers().back().frequencyMHz, 14.1);
}

void TestMarkerSet::removedNearAPointer() {
    MarkerSet set;
    set.place(points(), 14.02);
    set.place(points(), 14.05);
    QCOMPARE(set.near(14.049, 0.002), std::optional<int>(2));
    QCOMPARE(set.near(14.035, 0.002), std::nullopt);
    QVERIFY(set.remove(2));
    QCOMPARE(set.selected(), std::optional<int>(1));
    QVERIFY(!set.remove(2));
}

void TestMarkerSet::keysMoveTheSelectedMarker() {
    MarkerSet set;
    QVERIFY(!set.move(points(), 1)); // none selected
    set.place(points(), 14.05);
    QVERIFY(set.move(points(), 1));
    QCOMPARE(set.markers().front().frequencyMHz, 14.06);
    QVERIFY(set.move(points(), -3));
    QCOMPARE(set.markers().front().frequencyMHz, 14.03);
    QVERIFY(set.moveToEnd(points(), true));
    QCOMPARE(set.markers().front().frequencyMHz, 14.1);
    QVERIFY(!set.move(points(), 1)); // already on the last point
    QVERIFY(set.moveToEnd(points(), false));
    QCOMPARE(set.markers().front().frequencyMHz, 14.0);
}

void TestMarkerSet::newRangeKeepsOnlyMarkersInside() {
    MarkerSet set;
    set.place(points(), 14.0);
    set.place(points(), 14.05);
    set.place(points(), 14.1);
    set.keepWithin(14.0, 14.06);
    QCOMPARE(numbers(set), (QList<int>{1, 2}));
    QCOMPARE(set.selected(), std::optional<int>(2));
}

void TestMarkerSet::tableLines() {
    MarkerSet set;
    set.place(points(), 14.08);
    set.place(points(), 14.05);
    const QStringList two = markertext::table(set, points());
    QCOMPARE(two.size(), 3);
    QCOMPARE(two[0], QString::fromUtf8(
                         "M1   14.080 MHz   SWR 2.40   RL 7.7 dB   |Γ| 0.412   reflected 17.0 %"));
    QCOMPARE(two[1], QString::fromUtf8(
                         "M2   14.050 MHz   SWR 1.50   RL 14.0 dB   |Γ| 0.200   reflected 4.0 %"));
    QCOMPARE(two[2], QString::fromUtf8("M2 − M1   −30 kHz   SWR −0.90"));
    set.place(points(), 14.0);
    QCOMPARE(markertext::table(set, points()).size(), 3); // three markers: no difference line
    // A marker whose point is not measured (yet) says so.
    QCOMPARE(markertext::line({4, 14.2}, points()),
             QStringLiteral("M4   14.200 MHz   not measured"));
}

void TestMarkerSet::markerReadsAPointReadBackInSinglePrecision() {
    // A marker placed on a measured point, then the same sweep read back from a file.
    const Marker marker{1, 50.123};
    PointDetails loaded;
    loaded.frequencyMHz = static_cast<float>(50.123);
    loaded.swr = 2;
    PointDetails neighbour = loaded;
    neighbour.frequencyMHz = static_cast<float>(50.124);
    QCOMPARE(MarkerSet::measuredPointOf({loaded, neighbour}, marker),
             std::optional<std::size_t>(0));
    QCOMPARE(MarkerSet::measuredPointOf({neighbour}, marker), std::nullopt);
}

QTEST_APPLESS_MAIN(TestMarkerSet)
#include "tst_markerset.moc"
