#include "feedline/feedline.h"
#include "feedline/feedlinesetup.h"

#include <QTest>

Q_DECLARE_METATYPE(Feedline)

// The typed and the measured kinds of line; the cables of the table are tried in tst_cabletable.
class TestFeedline : public QObject {
    Q_OBJECT
  private slots:
    void other_data();
    void other();
    void measured_data();
    void measured();
    void keptInTheSettings_data();
    void keptInTheSettings();
};

void TestFeedline::other_data() {
    QTest::addColumn<double>("firstMHz");
    QTest::addColumn<double>("firstDb");
    QTest::addColumn<double>("secondMHz");
    QTest::addColumn<double>("secondDb");
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("expected");
    // 50 m of a line of 2 dB per 100 m at 10 MHz and 4 at 30.
    QTest::newRow("at the first") << 10.0 << 2.0 << 30.0 << 4.0 << 10.0 << true << 1.0;
    QTest::newRow("between") << 10.0 << 2.0 << 30.0 << 4.0 << 20.0 << true << 1.54856;
    QTest::newRow("typed the other way round")
        << 30.0 << 4.0 << 10.0 << 2.0 << 20.0 << true << 1.54856;
    QTest::newRow("below, as the square root") << 10.0 << 2.0 << 30.0 << 4.0 << 2.5 << true << 0.5;
    QTest::newRow("the same frequency twice") << 10.0 << 2.0 << 10.0 << 4.0 << 10.0 << false << 0.0;
    QTest::newRow("no loss typed") << 10.0 << 0.0 << 30.0 << 4.0 << 10.0 << false << 0.0;
}

void TestFeedline::other() {
    QFETCH(double, firstMHz);
    QFETCH(double, firstDb);
    QFETCH(double, secondMHz);
    QFETCH(double, secondDb);
    QFETCH(double, frequencyMHz);
    QFETCH(bool, known);
    QFETCH(double, expected);
    Feedline line;
    line.kind = Feedline::Kind::Other;
    line.length = 50;
    line.otherFirst = {firstMHz, firstDb};
    line.otherSecond = {secondMHz, secondDb};
    const std::optional<double> loss = line.lossDb(frequencyMHz);
    QCOMPARE(loss.has_value(), known);
    if (known)
        QVERIFY(qAbs(*loss - expected) < 1e-4);
}

void TestFeedline::measured_data() {
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("expected");
    QTest::newRow("at a point") << 10.0 << true << 0.5;
    QTest::newRow("between, linearly") << 5.5 << true << 0.3;
    QTest::newRow("at the last") << 20.0 << true << 1.0;
    QTest::newRow("below the curve") << 0.5 << false << 0.0;
    QTest::newRow("above the curve") << 25.0 << false << 0.0;
}

void TestFeedline::measured() {
    QFETCH(double, frequencyMHz);
    QFETCH(bool, known);
    QFETCH(double, expected);
    Feedline line;
    line.kind = Feedline::Kind::Measured;
    line.length = 30; // a measured curve is the whole line's: the length plays no part
    line.measured = {{1, 0.1}, {10, 0.5}, {20, 1.0}};
    const std::optional<double> loss = line.lossDb(frequencyMHz);
    QCOMPARE(loss.has_value(), known);
    if (known)
        QVERIFY(qAbs(*loss - expected) < 1e-9);
}

void TestFeedline::keptInTheSettings_data() {
    QTest::addColumn<Feedline>("feedline");
    Feedline cable;
    cable.kind = Feedline::Kind::Cable;
    cable.cableName = QStringLiteral("RG-213");
    cable.length = 100;
    cable.unit = Feedline::LengthUnit::Feet;
    QTest::newRow("a cable in feet") << cable;
    Feedline other;
    other.kind = Feedline::Kind::Other;
    other.length = 25;
    other.otherFirst = {30, 4.5};
    other.otherSecond = {3.5, 1.25};
    QTest::newRow("another line") << other;
    Feedline measured;
    measured.kind = Feedline::Kind::Measured;
    measured.measured = {{1, 0.125}, {30, 0.75}};
    QTest::newRow("a measured line") << measured;
    QTest::newRow("none") << Feedline();
}

void TestFeedline::keptInTheSettings() {
    QFETCH(Feedline, feedline);
    QCOMPARE(feedlinesetup::feedlineOf(feedlinesetup::setupOf(feedline)), feedline);
}

QTEST_GUILESS_MAIN(TestFeedline)
#include "tst_feedline.moc"
