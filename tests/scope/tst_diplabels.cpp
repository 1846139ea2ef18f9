// The dip labels: their text, and their places inside the plot and clear of each other.
#include "scope/diplabels.h"

#include <QTest>

class TestDipLabels : public QObject {
    Q_OBJECT
  private slots:
    void text();
    void labelsStayInsideAndApart_data();
    void labelsStayInsideAndApart();
    void manyDipsLabelOnlyTheDeepestThatFit();
};

void TestDipLabels::text() {
    sweepanalysis::Dip dip{14.19521, 1.1649, 3, {}};
    QCOMPARE(diplabels::text(dip), QStringLiteral("14.195 MHz  1.16"));
}

void TestDipLabels::labelsStayInsideAndApart_data() {
    QTest::addColumn<QList<QPointF>>("anchors"); // on a plot of 760 x 500 pixels
    QTest::newRow("one in the middle") << QList<QPointF>{{380, 300}};
    QTest::newRow("at the top left corner") << QList<QPointF>{{0, 0}};
    QTest::newRow("at the bottom right corner") << QList<QPointF>{{760, 500}};
    QTest::newRow("two close together") << QList<QPointF>{{300, 400}, {310, 402}};
    QTest::newRow("three on one spot") << QList<QPointF>{{500, 480}, {500, 480}, {500, 480}};
    QTest::newRow("a row at the top edge")
        << QList<QPointF>{{10, 2}, {40, 3}, {70, 1}, {100, 2}, {750, 0}};
}

void TestDipLabels::labelsStayInsideAndApart() {
    QFETCH(QList<QPointF>, anchors);
    const QRectF plot(0, 0, 760, 500);
    const std::vector<QPointF> points(anchors.begin(), anchors.end());
    const std::vector<QSizeF> sizes(points.size(), QSizeF(120, 16));
    const auto placed = diplabels::place(points, sizes, plot);
    QCOMPARE(placed.size(), points.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        QVERIFY2(plot.contains(placed[i].label),
                 qPrintable(QStringLiteral("label %1 outside").arg(i)));
        QCOMPARE(placed[i].anchor, points[i]);
        QCOMPARE(placed[i].label.size(), sizes[i]);
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].label.intersects(placed[j].label),
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(i).arg(j)));
    }
    // A lone label away from the edges sits centred above its dip.
    if (points.size() == 1 && plot.adjusted(100, 100, -100, -100).contains(points[0])) {
        QCOMPARE(placed[0].label.center().x(), points[0].x());
        QVERIFY(placed[0].label.bottom() < points[0].y());
    }
}

void TestDipLabels::manyDipsLabelOnlyTheDeepestThatFit() {
    // 650 dips of a noisy file across a plot of 760 x 500 pixels, every one at its own depth.
    const QRectF plot(0, 0, 760, 500);
    std::vector<QPointF> anchors;
    std::vector<double> swr;
    for (int i = 0; i < 650; ++i) {
        swr.push_back(1.5 + (i * 37 % 650) / 100.0);
        anchors.emplace_back(i * 760.0 / 650, 500 - swr.back() * 40);
    }
    const std::vector<QSizeF> sizes(anchors.size(), QSizeF(120, 16));
    const diplabels::Selection chosen = diplabels::placeDeepest(anchors, sizes, swr, plot);

    QVERIFY(!chosen.shown.empty());
    QVERIFY(chosen.shown.size() <= diplabels::MostLabels);
    QCOMPARE(chosen.marks.size(), chosen.shown.size());
    QCOMPARE(chosen.shown.size() + chosen.leftOut, std::size_t(650));
    QCOMPARE(swr[chosen.shown.front()], 1.5); // the deepest always has room
    for (std::size_t i = 0; i < chosen.marks.size(); ++i) {
        QVERIFY(plot.contains(chosen.marks[i].label));
        if (i > 0)
            QVERIFY(swr[chosen.shown[i - 1]] <= swr[chosen.shown[i]]);
        for (std::size_t j = i + 1; j < chosen.marks.size(); ++j)
            QVERIFY(!chosen.marks[i].label.intersects(chosen.marks[j].label));
    }
    QCOMPARE(diplabels::leftOutText(chosen.leftOut),
             QStringLiteral("%1 more dips, listed in Sweep Analysis").arg(chosen.leftOut));
}

QTEST_GUILESS_MAIN(TestDipLabels)
#include "tst_diplabels.moc"
