#include "sweepdata/pointmerge.h"

#include <QTest>

#include <algorithm>

namespace {

// A point at `kHz`, held (SWR 2) or added (SWR 1, marked fine).
PointDetails point(int kHz, bool added) {
    PointDetails details;
    details.frequencyMHz = kHz / 1000.0;
    details.swr = added ? 1 : 2;
    details.fine = added;
    return details;
}

using Points = QList<int>; // frequencies in kHz; a negative one is an added point

} // namespace

class TestPointMerge : public QObject {
    Q_OBJECT
  private slots:
    void mergesInFrequencyOrder_data();
    void mergesInFrequencyOrder();
    void neverPastTheTable_data();
    void neverPastTheTable();
};

void TestPointMerge::mergesInFrequencyOrder_data() {
    QTest::addColumn<Points>("held");
    QTest::addColumn<Points>("added");
    QTest::addColumn<Points>("expected"); // added points negative
    QTest::newRow("between, before and after")
        << Points{1000, 1029, 1058} << Points{999, 1001, 1002, 1030, 1059}
        << Points{-999, 1000, -1001, -1002, 1029, -1030, 1058, -1059};
    QTest::newRow("an added point replaces the one at its frequency")
        << Points{1000, 1029, 1058} << Points{1028, 1029, 1030}
        << Points{1000, -1028, -1029, -1030, 1058};
    QTest::newRow("nothing added") << Points{1000, 1029} << Points{} << Points{1000, 1029};
    QTest::newRow("nothing held") << Points{} << Points{5, 6} << Points{-5, -6};
}

void TestPointMerge::mergesInFrequencyOrder() {
    QFETCH(Points, held);
    QFETCH(Points, added);
    QFETCH(Points, expected);
    std::vector<PointDetails> details;
    for (int kHz : held)
        details.push_back(point(kHz, false));
    std::vector<PointDetails> more;
    for (int kHz : added)
        more.push_back(point(kHz, true));

    QCOMPARE(mergePoints(details, more), static_cast<int>(expected.size()));
    QCOMPARE(details.size(), static_cast<std::size_t>(expected.size()));
    for (int c = 0; c < expected.size(); ++c) {
        const bool isAdded = expected[c] < 0;
        const double mhz = std::abs(expected[c]) / 1000.0;
        QCOMPARE(details[static_cast<std::size_t>(c)].swr, isAdded ? 1.0 : 2.0);
        QCOMPARE(details[static_cast<std::size_t>(c)].frequencyMHz, mhz);
        QCOMPARE(details[static_cast<std::size_t>(c)].fine, isAdded);
    }
}

void TestPointMerge::neverPastTheTable_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<Points>("added");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<Points>("expectedAdded"); // the added points kept
    QTest::newRow("room for one: the lowest")
        << SweepData::Columns - 1 << Points{-1, -2, -3} << SweepData::Columns << Points{-3};
    QTest::newRow("full: only replacements")
        << SweepData::Columns << Points{-1, 10, 11, 70000} << SweepData::Columns << Points{10, 11};
}

// The held points lie 1 kHz apart from 10 kHz up; an added point at a negative kHz lies below them.
void TestPointMerge::neverPastTheTable() {
    QFETCH(int, held);
    QFETCH(Points, added);
    QFETCH(int, expectedCount);
    QFETCH(Points, expectedAdded);
    std::vector<PointDetails> details;
    for (int c = 0; c < held; ++c)
        details.push_back(point(10 + c, false));
    std::vector<PointDetails> more;
    for (int kHz : added)
        more.push_back(point(kHz, true));
    std::sort(more.begin(), more.end(), [](const PointDetails& a, const PointDetails& b) {
        return a.frequencyMHz < b.frequencyMHz;
    });

    QCOMPARE(mergePoints(details, more), expectedCount);
    QCOMPARE(static_cast<int>(details.size()), expectedCount);
    Points kept;
    for (int c = 0; c < expectedCount; ++c) {
        const auto& d = details[static_cast<std::size_t>(c)];
        if (d.fine)
            kept << static_cast<int>(std::lround(d.frequencyMHz * 1000));
        if (c > 0)
            QVERIFY(d.frequencyMHz > details[static_cast<std::size_t>(c - 1)].frequencyMHz);
    }
    QCOMPARE(kept, expectedAdded);
}

QTEST_APPLESS_MAIN(TestPointMerge)
#include "tst_pointmerge.moc"
