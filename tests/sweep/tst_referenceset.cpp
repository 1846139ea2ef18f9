// The references kept for comparison: four at most in distinct colours, the oldest replaced.
#include "sweep/referenceset.h"

#include <QTest>

#include <set>

namespace {
std::vector<PointDetails> pointsAt(double mhz) {
    return {PointDetails{mhz, 1.5, false, std::nullopt, std::nullopt}};
}
} // namespace

class TestReferenceSet : public QObject {
    Q_OBJECT
  private slots:
    void fifthReplacesTheOldestInItsColour();
    void coloursStayApartAfterAClear();
    void unusablePointsAreLeftOut();
    void nameOfAKeptSweep();
};

void TestReferenceSet::fifthReplacesTheOldestInItsColour() {
    ReferenceSet set;
    for (int i = 1; i <= 4; ++i)
        set.add(QStringLiteral("r%1").arg(i), pointsAt(i));
    std::set<std::tuple<int, int, int>> colours;
    for (const Reference& r : set.references())
        colours.insert({r.colour.red, r.colour.green, r.colour.blue});
    QCOMPARE(colours.size(), std::size_t(4));
    const Rgb firstColour = set.references().front().colour;

    set.add(QStringLiteral("r5"), pointsAt(5));
    QCOMPARE(set.references().size(), std::size_t(4));
    QCOMPARE(set.references().front().name, QStringLiteral("r2"));
    QCOMPARE(set.references().back().name, QStringLiteral("r5"));
    QVERIFY(set.references().back().colour == firstColour);
    QCOMPARE(set.references().back().points.at(0).frequencyMHz, 5.0);
}

void TestReferenceSet::coloursStayApartAfterAClear() {
    ReferenceSet set;
    set.add(QStringLiteral("a"), pointsAt(1));
    set.add(QStringLiteral("b"), pointsAt(2));
    QVERIFY(!(set.references()[0].colour == set.references()[1].colour));
    set.clear();
    QVERIFY(set.empty());
    set.add(QStringLiteral("c"), pointsAt(3));
    QVERIFY(set.references()[0].colour == ReferenceSet::Colours[0]);
    // None is the live points' green or the plot's cyan.
    for (const Rgb& c : ReferenceSet::Colours) {
        QVERIFY(!(c == Rgb{0, 255, 0}));
        QVERIFY(!(c == Rgb{0, 192, 192}));
    }
}

void TestReferenceSet::unusablePointsAreLeftOut() {
    std::vector<PointDetails> points = pointsAt(1);
    points.push_back(PointDetails{2, 50, false, std::nullopt, std::nullopt, false});
    ReferenceSet set;
    set.add(QStringLiteral("file.swp"), points);
    QCOMPARE(set.references()[0].points.size(), std::size_t(1));
}

void TestReferenceSet::nameOfAKeptSweep() {
    QCOMPARE(keptSweepName(QTime(14, 5, 59)), QStringLiteral("Sweep 14:05"));
    QCOMPARE(keptSweepName(QTime(9, 0)), QStringLiteral("Sweep 09:00"));
}

QTEST_GUILESS_MAIN(TestReferenceSet)
#include "tst_referenceset.moc"
