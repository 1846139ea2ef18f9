// The band table of each region and the bands that fall in a range.
#include "analysis/bandplan.h"

#include <QTest>

using bandplan::Region;
Q_DECLARE_METATYPE(bandplan::Region)

class TestBandPlan : public QObject {
    Q_OBJECT
  private slots:
    void edges_data();
    void edges();
    void everyRegionHasTheElevenBandsInOrder();
    void bandsInARange_data();
    void bandsInARange();
};

void TestBandPlan::edges_data() {
    QTest::addColumn<Region>("region");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("R1 160m") << Region::One << "160m" << 1.810 << 2.000;
    QTest::newRow("R1 80m") << Region::One << "80m" << 3.500 << 3.800;
    QTest::newRow("R1 40m") << Region::One << "40m" << 7.000 << 7.200;
    QTest::newRow("R1 6m") << Region::One << "6m" << 50.000 << 52.000;
    QTest::newRow("R2 160m") << Region::Two << "160m" << 1.800 << 2.000;
    QTest::newRow("R2 80m") << Region::Two << "80m" << 3.500 << 4.000;
    QTest::newRow("R2 40m") << Region::Two << "40m" << 7.000 << 7.300;
    QTest::newRow("R2 6m") << Region::Two << "6m" << 50.000 << 54.000;
    QTest::newRow("R3 160m") << Region::Three << "160m" << 1.800 << 2.000;
    QTest::newRow("R3 80m") << Region::Three << "80m" << 3.500 << 3.900;
    QTest::newRow("R3 40m") << Region::Three << "40m" << 7.000 << 7.200;
    QTest::newRow("R3 6m") << Region::Three << "6m" << 50.000 << 54.000;
    for (Region r : {Region::One, Region::Two, Region::Three}) {
        const QByteArray tag = "R" + QByteArray::number(int(r));
        QTest::newRow(tag + " 60m") << r << "60m" << 5.3515 << 5.3665;
        QTest::newRow(tag + " 30m") << r << "30m" << 10.100 << 10.150;
        QTest::newRow(tag + " 20m") << r << "20m" << 14.000 << 14.350;
        QTest::newRow(tag + " 17m") << r << "17m" << 18.068 << 18.168;
        QTest::newRow(tag + " 15m") << r << "15m" << 21.000 << 21.450;
        QTest::newRow(tag + " 12m") << r << "12m" << 24.890 << 24.990;
        QTest::newRow(tag + " 10m") << r << "10m" << 28.000 << 29.700;
    }
}

void TestBandPlan::edges() {
    QFETCH(Region, region);
    QFETCH(QString, name);
    QFETCH(double, low);
    QFETCH(double, high);
    for (const bandplan::Band& band : bandplan::bands(region))
        if (band.name == name) {
            QCOMPARE(band.lowMHz, low);
            QCOMPARE(band.highMHz, high);
            return;
        }
    QFAIL("no such band");
}

void TestBandPlan::everyRegionHasTheElevenBandsInOrder() {
    const QStringList names{"160m", "80m", "60m", "40m", "30m", "20m",
                            "17m",  "15m", "12m", "10m", "6m"};
    for (Region r : {Region::One, Region::Two, Region::Three}) {
        QStringList seen;
        double previousHigh = 0;
        for (const bandplan::Band& band : bandplan::bands(r)) {
            seen << band.name;
            QVERIFY(band.lowMHz > previousHigh);
            QVERIFY(band.highMHz > band.lowMHz);
            previousHigh = band.highMHz;
        }
        QCOMPARE(seen, names);
    }
    QCOMPARE(bandplan::regionFromNumber(2), Region::Two);
    QCOMPARE(bandplan::regionFromNumber(3), Region::Three);
    QCOMPARE(bandplan::regionFromNumber(0), Region::One);
}

void TestBandPlan::bandsInARange_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("firstLow");
    QTest::addColumn<double>("lastHigh");
    QTest::newRow("1 to 30 MHz") << 1.0 << 30.0 << QStringList{"160m", "80m", "60m", "40m", "30m",
                                                               "20m",  "17m", "15m", "12m", "10m"}
                                 << 1.800 << 29.700;
    QTest::newRow("14 to 15 MHz") << 14.0 << 15.0 << QStringList{"20m"} << 14.0 << 14.35;
    QTest::newRow("cut at both ends") << 3.6 << 3.7 << QStringList{"80m"} << 3.6 << 3.7;
    QTest::newRow("touching an edge only") << 2.0 << 3.5 << QStringList{} << 0.0 << 0.0;
    QTest::newRow("none") << 30.0 << 40.0 << QStringList{} << 0.0 << 0.0;
}

void TestBandPlan::bandsInARange() {
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, names);
    QFETCH(double, firstLow);
    QFETCH(double, lastHigh);
    const auto inside = bandplan::bandsIn(Region::Two, start, end);
    QStringList seen;
    for (const auto& band : inside)
        seen << band.name;
    QCOMPARE(seen, names);
    if (!inside.empty()) {
        QCOMPARE(inside.front().lowMHz, firstLow);
        QCOMPARE(inside.back().highMHz, lastHigh);
    }
}

QTEST_GUILESS_MAIN(TestBandPlan)
#include "tst_bandplan.moc"
