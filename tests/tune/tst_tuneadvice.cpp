// The advice for a wire element, the target Tune aims at, and the dip it follows.
#include "analysis/bandplan.h"
#include "tune/dipchoice.h"
#include "tune/tuneadvice.h"

#include <QTest>

class TestTuneAdvice : public QObject {
    Q_OBJECT
  private slots:
    void advice_data();
    void advice();
    void defaultTarget_data();
    void defaultTarget();
    void dipFollowed_data();
    void dipFollowed();
};

void TestTuneAdvice::advice_data() {
    QTest::addColumn<double>("resonanceMHz");
    QTest::addColumn<double>("targetMHz");
    QTest::addColumn<double>("elementM");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    // Below the target the element is too long: 13.95 / 14.15 - 1 = -1.41 %.
    QTest::newRow("low: shorten") << 13.95 << 14.15 << 0.0 << "Shorten by 1.4 %"
                                  << "";
    QTest::newRow("low, with its length") << 13.95 << 14.15 << 5.05 << "Shorten by 1.4 %"
                                          << "Cut 7.1 cm";
    // Above it, too short: 7.2 / 7.1 - 1 = +1.41 %, 10.2 m x 1.408 % = 14.4 cm.
    QTest::newRow("high: lengthen") << 7.2 << 7.1 << 10.2 << "Lengthen by 1.4 %"
                                    << "Add 14.4 cm";
    QTest::newRow("a little high") << 14.29 << 14.175 << 0.0 << "Lengthen by 0.8 %"
                                   << "";
    QTest::newRow("on target") << 14.175 << 14.175 << 5.0 << "On target"
                               << "";
    // The percentage rounds to nothing; the centimetres still tell.
    QTest::newRow("within the last digit") << 14.18 << 14.175 << 5.0 << "On target"
                                           << "Add 0.2 cm";
    QTest::newRow("within a millimetre") << 14.176 << 14.175 << 5.0 << "On target"
                                         << "";
    QTest::newRow("far off") << 10.0 << 14.0 << 10.0 << "Shorten by 28.6 %"
                             << "Cut 285.7 cm";
    QTest::newRow("no length given") << 3.5 << 3.7 << -1.0 << "Shorten by 5.4 %"
                                     << "";
}

void TestTuneAdvice::advice() {
    QFETCH(double, resonanceMHz);
    QFETCH(double, targetMHz);
    QFETCH(double, elementM);
    QFETCH(QString, text);
    QFETCH(QString, cut);
    const double change = tuneadvice::lengthChange(resonanceMHz, targetMHz);
    QCOMPARE(tuneadvice::adviceText(change), text);
    const std::optional<double> length = elementM != 0 ? std::optional(elementM) : std::nullopt;
    QCOMPARE(tuneadvice::changeCmText(change, length), cut);
}

void TestTuneAdvice::defaultTarget_data() {
    QTest::addColumn<double>("resonanceMHz");
    QTest::addColumn<double>("targetMHz");
    // Region 1: 20 m is 14.000 to 14.350 MHz, 40 m 7.000 to 7.200.
    QTest::newRow("in 20 m") << 14.07 << 14.175;
    QTest::newRow("at 40 m's edge") << 7.2 << 7.1;
    QTest::newRow("between bands: the range's middle") << 12.0 << 15.0;
}

void TestTuneAdvice::defaultTarget() {
    QFETCH(double, resonanceMHz);
    QFETCH(double, targetMHz);
    QCOMPARE(tuneadvice::defaultTargetMHz(resonanceMHz, bandplan::bands(bandplan::Region::One),
                                          10.0, 20.0),
             targetMHz);
}

void TestTuneAdvice::dipFollowed_data() {
    QTest::addColumn<double>("markerMHz"); // 0: none
    QTest::addColumn<double>("targetMHz"); // 0: none
    QTest::addColumn<double>("followedMHz");
    QTest::newRow("the lowest") << 0.0 << 0.0 << 14.2;
    QTest::newRow("the one under the marker") << 7.05 << 14.1 << 7.1;
    QTest::newRow("the one nearest the target") << 0.0 << 20.0 << 21.2;
}

void TestTuneAdvice::dipFollowed() {
    QFETCH(double, markerMHz);
    QFETCH(double, targetMHz);
    QFETCH(double, followedMHz);
    sweepanalysis::Analysis analysis;
    analysis.dips = {{7.1, 1.6, 10, {}}, {14.2, 1.2, 20, {}}, {21.2, 1.4, 30, {}}};
    const auto given = [](double v) { return v != 0 ? std::optional(v) : std::nullopt; };
    const sweepanalysis::Dip* dip =
        dipchoice::dipToFollow(analysis, given(markerMHz), given(targetMHz));
    QVERIFY(dip);
    QCOMPARE(dip->frequencyMHz, followedMHz);
    QCOMPARE(dipchoice::dipToFollow({}, given(markerMHz), given(targetMHz)), nullptr);
}

QTEST_GUILESS_MAIN(TestTuneAdvice)
#include "tst_tuneadvice.moc"
