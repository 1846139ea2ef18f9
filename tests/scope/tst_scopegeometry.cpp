// What a graticule draw works out: the four user scales, the grid lines and their labels, and the
// heading.
#include "link/analysersession.h"
#include "scope/scopegeometry.h"

#include <QTest>

#include <cmath>

namespace {
struct Scale {
    double left, top, right, bottom;
};
} // namespace
Q_DECLARE_METATYPE(Scale)

class TestScopeGeometry : public QObject {
    Q_OBJECT
  private slots:
    void frequencyLines_data();
    void frequencyLines();
    void levels_data();
    void levels();
    void tuningLevels_data();
    void tuningLevels();
    void tuningHeights_data();
    void tuningHeights();
    void userScales_data();
    void userScales();
    void labelTops();
    void heading_data();
    void heading();
    void pointRadius_data();
    void pointRadius();
    void userScaleMapsToPixels();
};

void TestScopeGeometry::frequencyLines_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("1 to 30") << 1.0 << 30.0
                             << QStringList{"1",    "3.9",  "6.8",  "9.7",  "12.6", "15.5",
                                            "18.4", "21.3", "24.2", "27.1", "30"};
    QTest::newRow("8 to 10") << 8.0 << 10.0 << QStringList{"8",   "8.2", "8.4", "8.6", "8.8", "9",
                                                           "9.2", "9.4", "9.6", "9.8", "10"};
    QTest::newRow("0 to 1") << 0.0 << 1.0 << QStringList{"0",   "0.1", "0.2", "0.3", "0.4", "0.5",
                                                         "0.6", "0.7", "0.8", "0.9", "1"};
    QTest::newRow("59 to 60") << 59.0 << 60.0
                              << QStringList{"59",   "59.1", "59.2", "59.3", "59.4", "59.5",
                                             "59.6", "59.7", "59.8", "59.9", "60"};
    QTest::newRow("0 to 60") << 0.0 << 60.0 << QStringList{"0",  "6",  "12", "18", "24", "30",
                                                           "36", "42", "48", "54", "60"};
}

void TestScopeGeometry::frequencyLines() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, labels);
    for (const bool linear : {true, false}) {
        const ScopeGeometry g(start, end, linear);
        QStringList got;
        for (const ScopeFrequencyLine& line : g.frequencyLines()) {
            got << line.label;
            QVERIFY(std::abs(line.frequencyMHz - line.label.toDouble()) < 1e-9);
        }
        QCOMPARE(got, labels);
        QCOMPARE(g.frequencyLines().front().frequencyMHz, start);
        QCOMPARE(g.frequencyLines().back().frequencyMHz, end);
    }
}

void TestScopeGeometry::levels_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<double>("gridBottom");
    QTest::addColumn<double>("gridTop");
    QTest::newRow("linear") << true
                            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                            << QStringList{"50",         "100 / 25.0", "150 / 16.7", "200 / 12.5",
                                           "250 / 10.0", "300 / 8.3",  "350 / 7.1",  "400 / 6.3",
                                           "450 / 5.6",  "500 / 5.0"}
                            << 1.0 << 10.0;
    QTest::newRow("logarithmic") << false
                                 << QStringList{"1",  "1.2", "1.5", "2",  "3",  "4",  "6",  "8",
                                                "10", "20",  "30",  "40", "60", "80", "100"}
                                 << QStringList{"50",         "60 / 41.7",  "75 / 33.3",
                                                "100 / 25.0", "150 / 16.7", "200 / 12.5",
                                                "300 / 8.3",  "400 / 6.3",  "500 / 5.0",
                                                "1000 / 2.5", "1500 / 1.7", "2000 / 1.3",
                                                "3000 / 0.8", "4000 / 0.6", "5000 / 0.5"}
                                 << 0.0 << 2.0;
}

void TestScopeGeometry::levels() {
    QFETCH(bool, linear);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(double, gridBottom);
    QFETCH(double, gridTop);
    const ScopeGeometry g(1, 30, linear);
    QStringList gotLeft, gotRight;
    for (const ScopeLevel& level : g.levels()) {
        gotLeft << level.leftLabel;
        gotRight << level.rightLabel;
        QCOMPARE(level.swr, level.leftLabel.toDouble());
        QCOMPARE(level.y, linear ? level.swr : std::log10(level.swr));
    }
    QCOMPARE(gotLeft, left);
    QCOMPARE(gotRight, right);
    QCOMPARE(g.gridBottom(), gridBottom);
    QCOMPARE(g.gridTop(), gridTop);
    QCOMPARE(g.levels().front().y, gridBottom);
    QCOMPARE(g.levels().back().y, gridTop);
}

void TestScopeGeometry::tuningLevels_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<double>>("lines");
    QTest::addColumn<QStringList>("left");  // one per line, empty where it has none
    QTest::addColumn<QStringList>("right"); // the labelled lines' only
    QTest::addColumn<double>("twoToOne");   // the SWR of the line drawn as 2:1; 0 for none
    QTest::addColumn<Scale>("plot");
    QTest::newRow("1 to 1.5")
        << int(swrscale::Choice::UpTo1_5)
        << QList<double>{1, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5}
        << QStringList{"1", "", "1.1", "", "1.2", "", "1.3", "", "1.4", "", "1.5"}
        << QStringList{"50", "55 / 45.5", "60 / 41.7", "65 / 38.5", "70 / 35.7", "75 / 33.3"} << 0.0
        << Scale{1 - 29.0 / 30, 1.5 + 0.5 / 9, 30 + 29.0 / 30, 1 - 0.25 / 9};
    QTest::newRow("1 to 2") << int(swrscale::Choice::UpTo2)
                            << QList<double>{1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2}
                            << QStringList{"1", "", "1.2", "", "1.4", "", "1.6", "", "1.8", "", "2"}
                            << QStringList{"50",        "60 / 41.7", "70 / 35.7",
                                           "80 / 31.3", "90 / 27.8", "100 / 25.0"}
                            << 2.0
                            << Scale{1 - 29.0 / 30, 2 + 1.0 / 9, 30 + 29.0 / 30, 1 - 0.5 / 9};
    QTest::newRow("1 to 3") << int(swrscale::Choice::UpTo3)
                            << QList<double>{1,   1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2,
                                             2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3}
                            << QStringList{"1", "", "", "", "",    "1.5", "", "", "", "", "2",
                                           "",  "", "", "", "2.5", "",    "", "", "", "3"}
                            << QStringList{"50", "75 / 33.3", "100 / 25.0", "125 / 20.0",
                                           "150 / 16.7"}
                            << 2.0
                            << Scale{1 - 29.0 / 30, 3 + 2.0 / 9, 30 + 29.0 / 30, 1 - 1.0 / 9};
    QTest::newRow("1 to 5") << int(swrscale::Choice::UpTo5)
                            << QList<double>{1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}
                            << QStringList{"1", "", "2", "", "3", "", "4", "", "5"}
                            << QStringList{"50", "100 / 25.0", "150 / 16.7", "200 / 12.5",
                                           "250 / 10.0"}
                            << 2.0
                            << Scale{1 - 29.0 / 30, 5 + 4.0 / 9, 30 + 29.0 / 30, 1 - 2.0 / 9};
}

// The tuning scales are linear in SWR whatever mode the values are kept in.
void TestScopeGeometry::tuningLevels() {
    QFETCH(int, choice);
    QFETCH(QList<double>, lines);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(double, twoToOne);
    QFETCH(Scale, plot);
    for (bool linear : {true, false}) {
        const ScopeGeometry g(1, 30, linear, ScopeGeometry::DefaultWindowWidthTwips,
                              swrscale::tuning(swrscale::Choice(choice)));
        QList<double> gotLines;
        QStringList gotLeft, gotRight;
        QList<double> gotTwoToOne;
        for (const ScopeLevel& level : g.levels()) {
            gotLines << level.swr;
            QCOMPARE(level.y, level.swr);
            gotLeft << level.leftLabel;
            if (!level.rightLabel.isEmpty())
                gotRight << level.rightLabel;
            QCOMPARE(level.leftLabel.isEmpty(), level.rightLabel.isEmpty());
            if (level.twoToOne)
                gotTwoToOne << level.swr;
        }
        QCOMPARE(gotLines, lines);
        QCOMPARE(gotLeft, left);
        QCOMPARE(gotRight, right);
        QCOMPARE(gotTwoToOne, twoToOne ? QList<double>{twoToOne} : QList<double>{});
        QCOMPARE(g.gridBottom(), 1.0);
        QCOMPARE(g.gridTop(), lines.back());
        QVERIFY(std::abs(g.plotScale().top - plot.top) < 1e-12);
        QVERIFY(std::abs(g.plotScale().bottom - plot.bottom) < 1e-12);
        QCOMPARE(g.swrStripScale().top, g.plotScale().top);
        QCOMPARE(g.ohmsStripScale().bottom, g.plotScale().bottom);
    }
}

void TestScopeGeometry::tuningHeights_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("swr");
    QTest::addColumn<double>("kept"); // the value the sweep keeps for it
    QTest::addColumn<double>("y");    // on the 1 to 2 scale
    QTest::newRow("linear 1.5") << true << 1.5 << 1.5 << 1.5;
    QTest::newRow("linear above the top") << true << 3.0 << 3.0 << 2.0;
    QTest::newRow("linear clipped at 10") << true << 12.0 << 10.0 << 2.0;
    QTest::newRow("logarithmic 1") << false << 1.0 << 0.0 << 1.0;
    QTest::newRow("logarithmic 1.5") << false << 1.5 << 0.17609125905568124 << 1.5;
    QTest::newRow("logarithmic above the top") << false << 50.0 << 1.6989700043360187 << 2.0;
}

// A point is drawn at its SWR, whether it comes as an SWR or as the value the sweep keeps, and
// at the top where it is higher.
void TestScopeGeometry::tuningHeights() {
    QFETCH(bool, linear);
    QFETCH(double, swr);
    QFETCH(double, kept);
    QFETCH(double, y);
    const ScopeGeometry g(1, 30, linear, ScopeGeometry::DefaultWindowWidthTwips,
                          swrscale::tuning(swrscale::Choice::UpTo2));
    QVERIFY(std::abs(g.yOfSwr(swr) - y) < 1e-9);
    QVERIFY(std::abs(g.yOfPlotted(kept) - y) < 1e-9);
    // Without a tuning scale both are the kept value itself.
    const ScopeGeometry own(1, 30, linear);
    QVERIFY(std::abs(own.yOfSwr(swr) - kept) < 1e-6);
    QCOMPARE(own.yOfPlotted(kept), kept);
}

void TestScopeGeometry::userScales_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<Scale>("plot");
    QTest::addColumn<Scale>("swrScale");
    QTest::addColumn<Scale>("frequencyScale");
    QTest::addColumn<Scale>("ohmsScale");
    const double m = 29.0 / 30;
    QTest::newRow("linear, 1 to 30")
        << 1.0 << 30.0 << true << 15360.0 << Scale{1 - m, 11, 30 + m, 0.5} << Scale{0, 11, 27, 0.5}
        << Scale{1 - m, 0, 30 + m, 1000} << Scale{0, 11, 15360, 0.5};
    QTest::newRow("log, 1 to 30") << 1.0 << 30.0 << false << 15360.0
                                  << Scale{1 - m, 2.1, 30 + m, -0.1} << Scale{0, 2.1, 27, -0.1}
                                  << Scale{1 - m, 0, 30 + m, 1000} << Scale{0, 2.1, 15360, -0.1};
    QTest::newRow("linear, 0 to 60, narrow window")
        << 0.0 << 60.0 << true << 9000.0 << Scale{-2, 11, 62, 0.5} << Scale{0, 11, 27, 0.5}
        << Scale{-2, 0, 62, 1000} << Scale{0, 11, 9000, 0.5};
    QTest::newRow("log, 14 to 15")
        << 14.0 << 15.0 << false << 15360.0 << Scale{14 - 1.0 / 30, 2.1, 15 + 1.0 / 30, -0.1}
        << Scale{0, 2.1, 27, -0.1} << Scale{14 - 1.0 / 30, 0, 15 + 1.0 / 30, 1000}
        << Scale{0, 2.1, 15360, -0.1};
}

void TestScopeGeometry::userScales() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, linear);
    QFETCH(double, windowWidth);
    const ScopeGeometry g(start, end, linear, windowWidth);
    const auto check = [](const UserScale& got, const Scale& want, const char* name) {
        const bool same = qFuzzyCompare(1 + got.left, 1 + want.left) &&
                          qFuzzyCompare(1 + got.top, 1 + want.top) &&
                          qFuzzyCompare(1 + got.right, 1 + want.right) &&
                          qFuzzyCompare(1 + got.bottom, 1 + want.bottom);
        if (!same)
            qWarning("%s: (%g, %g) - (%g, %g)", name, got.left, got.top, got.right, got.bottom);
        return same;
    };
    QFETCH(Scale, plot);
    QFETCH(Scale, swrScale);
    QFETCH(Scale, frequencyScale);
    QFETCH(Scale, ohmsScale);
    QVERIFY(check(g.plotScale(), plot, "the plot"));
    QVERIFY(check(g.swrStripScale(), swrScale, "the SWR scale"));
    QVERIFY(check(g.frequencyStripScale(), frequencyScale, "the frequency scale"));
    QVERIFY(check(g.ohmsStripScale(), ohmsScale, "the ohms scale"));
}

void TestScopeGeometry::labelTops() {
    const ScopeGeometry linear(1, 30, true);
    for (const ScopeLevel& level : linear.levels())
        QCOMPARE(linear.labelTop(level, -0.4), level.swr + 0.15);
    // Logarithmic labels are centred on their lines, whatever the sign the height comes with.
    const ScopeGeometry log(1, 30, false);
    const ScopeLevel& level12 = log.levels().at(1);
    QCOMPARE(level12.leftLabel, QStringLiteral("1.2"));
    QCOMPARE(log.labelTop(level12, 0.08), std::log10(1.2) + 0.04);
    QCOMPARE(log.labelTop(level12, -0.08), std::log10(1.2) + 0.04);
    // The frequency labels hang from half the strip's height in twips.
    QCOMPARE(log.frequencyLabelTop(), 142.5);
}

void TestScopeGeometry::heading_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("heading");
    QTest::newRow("1 to 30") << 1.0 << 30.0 << "Frequency sweep from 1 to 30 MHz";
    QTest::newRow("0 to 1") << 0.0 << 1.0 << "Frequency sweep from 0 to 1 MHz";
    QTest::newRow("59 to 60") << 59.0 << 60.0 << "Frequency sweep from 59 to 60 MHz";
}

void TestScopeGeometry::heading() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, heading);
    QCOMPARE(ScopeGeometry(start, end, true).heading(), heading);
    QCOMPARE(ScopeGeometry(start, end, false).heading(), heading);
}

void TestScopeGeometry::pointRadius_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("scaleWidth");
    QTest::newRow("1 to 30") << 1.0 << 30.0 << 29.0 * 32 / 30;
    QTest::newRow("14 to 15") << 14.0 << 15.0 << 32.0 / 30;
    QTest::newRow("0 to 60") << 0.0 << 60.0 << 64.0;
}

void TestScopeGeometry::pointRadius() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, scaleWidth);
    const ScopeGeometry g(start, end, false);
    QCOMPARE(g.scaleWidth(), scaleWidth);
    QCOMPARE(g.pointRadius(), static_cast<float>(scaleWidth / 400));
}

void TestScopeGeometry::userScaleMapsToPixels() {
    // Pic1 in linear mode, 763 x 507 pixels: SWR 11 at the top edge, 0.5 at the bottom.
    const ScopeGeometry g(1, 30, true);
    const QSizeF size(763, 507);
    const UserScale& s = g.plotScale();
    QCOMPARE(s.toPixels(1 - 29.0 / 30, 11, size), QPointF(0, 0));
    QCOMPARE(s.toPixels(30 + 29.0 / 30, 0.5, size), QPointF(763, 507));
    const QPointF mid = s.toPixels(15.5, 5.75, size);
    QCOMPARE(mid, QPointF(381.5, 253.5));
    QCOMPARE(s.toUser(mid, size), QPointF(15.5, 5.75));
    QCOMPARE(s.unitsUp(507, 507), 10.5);
    QCOMPARE(s.unitsAcross(763, 763), 29.0 * 32 / 30);
}

QTEST_GUILESS_MAIN(TestScopeGeometry)
#include "tst_scopegeometry.moc"
