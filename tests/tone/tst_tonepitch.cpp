// The tone's pitch: one octave for each unit of SWR from 400 Hz at a match to 1,600 Hz at 3:1,
// and which SWR of an update it follows, silent while the resonance is lost.
#include "tone/tonepitch.h"

#include <QTest>

#include <limits>
#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(TuneUpdate::State)
Q_DECLARE_METATYPE(tonepitch::Follow)

using tonepitch::Follow;

class TestTonePitch : public QObject {
    Q_OBJECT
  private slots:
    void pitchForSwr_data();
    void pitchForSwr();
    void pitchNeverFallsAsTheSwrRises();
    void pitchForUpdate_data();
    void pitchForUpdate();
};

void TestTonePitch::pitchForSwr_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<double>("hz");
    QTest::newRow("a match") << 1.0 << 400.0;
    QTest::newRow("below a match") << 0.5 << 400.0;
    QTest::newRow("1.5:1, half an octave up") << 1.5 << 565.685424949238;
    QTest::newRow("2:1, an octave up") << 2.0 << 800.0;
    QTest::newRow("2.5:1") << 2.5 << 1131.370849898476;
    QTest::newRow("3:1, two octaves up") << 3.0 << 1600.0;
    QTest::newRow("5:1") << 5.0 << 1600.0;
    QTest::newRow("open or short") << std::numeric_limits<double>::infinity() << 1600.0;
}

void TestTonePitch::pitchForSwr() {
    QFETCH(double, swr);
    QFETCH(double, hz);
    QCOMPARE(tonepitch::pitchHz(swr), hz);
}

void TestTonePitch::pitchNeverFallsAsTheSwrRises() {
    double previous = tonepitch::pitchHz(0.9);
    for (int step = 1; step <= 300; ++step) {
        const double swr = 0.9 + step * 0.01;
        const double hz = tonepitch::pitchHz(swr);
        QVERIFY2(hz >= previous, qPrintable(QString::number(swr)));
        QVERIFY2(hz >= 400 && hz <= 1600, qPrintable(QString::number(swr)));
        previous = hz;
    }
}

void TestTonePitch::pitchForUpdate_data() {
    QTest::addColumn<TuneUpdate::State>("state");
    QTest::addColumn<double>("resonanceSwr");
    QTest::addColumn<std::optional<double>>("targetSwr");
    QTest::addColumn<Follow>("follow");
    QTest::addColumn<std::optional<double>>("hz");

    using State = TuneUpdate::State;
    const std::optional<double> none;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("at the target") << State::Following << 1.0 << std::optional(2.0)
                                   << Follow::AtTarget << std::optional(800.0);
    QTest::newRow("at the resonance") << State::Following << 1.0 << std::optional(2.0)
                                      << Follow::AtResonance << std::optional(400.0);
    QTest::newRow("at the resonance, no target SWR")
        << State::Following << 3.0 << none << Follow::AtResonance << std::optional(1600.0);
    QTest::newRow("at the target, no target SWR")
        << State::Following << 1.2 << none << Follow::AtTarget << none;
    QTest::newRow("at the target, not a number")
        << State::Following << 1.2 << std::optional(nan) << Follow::AtTarget << none;
    QTest::newRow("searching, at the target")
        << State::Searching << 1.2 << std::optional(1.5) << Follow::AtTarget << none;
    QTest::newRow("searching, at the resonance")
        << State::Searching << 1.2 << std::optional(1.5) << Follow::AtResonance << none;
    QTest::newRow("no dip, at the target")
        << State::NoDip << 1.2 << std::optional(1.5) << Follow::AtTarget << none;
    QTest::newRow("no dip, at the resonance")
        << State::NoDip << 1.2 << std::optional(1.5) << Follow::AtResonance << none;
}

void TestTonePitch::pitchForUpdate() {
    QFETCH(TuneUpdate::State, state);
    QFETCH(double, resonanceSwr);
    QFETCH(std::optional<double>, targetSwr);
    QFETCH(Follow, follow);
    QFETCH(std::optional<double>, hz);
    TuneUpdate update;
    update.state = state;
    update.resonanceMHz = 14.2;
    update.targetMHz = 14.175;
    update.resonanceSwr = resonanceSwr;
    update.targetSwr = targetSwr;
    QCOMPARE(tonepitch::pitchHz(update, follow), hz);
}

QTEST_GUILESS_MAIN(TestTonePitch)
#include "tst_tonepitch.moc"
