// The progress line of a running pass and the time it expects the rest to take.
#include "sweep/passprogress.h"

#include <QTest>

class TestPassProgress : public QObject {
    Q_OBJECT
  private slots:
    void text_data();
    void text();
    void timeLeftFollowsThePaceSoFar();
};

void TestPassProgress::text_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("secondsLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("minutes") << 14.2 << 1234 << 59971 << 237.0
                             << "Sweeping 14.200 MHz: point 1,234 of 59,971, 3:57 left";
    QTest::newRow("seconds") << 0.03 << 1 << 971 << 9.4
                             << "Sweeping 0.030 MHz: point 1 of 971, 0:09 left";
    QTest::newRow("rounded up to a minute")
        << 7.0 << 500 << 1001 << 59.6 << "Sweeping 7.000 MHz: point 500 of 1,001, 1:00 left";
    QTest::newRow("an hour or more") << 30.5 << 30000 << 59971 << 3723.0
                                     << "Sweeping 30.500 MHz: point 30,000 of 59,971, 1:02:03 left";
    QTest::newRow("the last point") << 60.0 << 59971 << 59971 << 0.0
                                    << "Sweeping 60.000 MHz: point 59,971 of 59,971, 0:00 left";
}

void TestPassProgress::text() {
    QFETCH(double, mhz);
    QFETCH(int, point);
    QFETCH(int, count);
    QFETCH(double, secondsLeft);
    QFETCH(QString, text);
    QCOMPARE(passprogress::text(mhz, point, count, secondsLeft), text);
}

void TestPassProgress::timeLeftFollowsThePaceSoFar() {
    QCOMPARE(passprogress::secondsLeft(10, 100, 1000), 90.0);
    QCOMPARE(passprogress::secondsLeft(10, 1000, 1000), 0.0);
    QCOMPARE(passprogress::secondsLeft(0, 0, 1000), 0.0);
}

QTEST_GUILESS_MAIN(TestPassProgress)
#include "tst_passprogress.moc"
