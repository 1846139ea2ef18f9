// What Tune's readout says for an update, and the last minute it keeps for its strip.
#include "tune/tunehistory.h"
#include "tune/tunereadout.h"

#include <QTest>

namespace {
TuneUpdate following(double resonanceMHz, double targetMHz, double moving = 0) {
    TuneUpdate u;
    u.resonanceMHz = resonanceMHz;
    u.targetMHz = targetMHz;
    u.resonanceSwr = 1.214;
    u.targetSwr = 1.347;
    u.bandwidthKHz = 738.4;
    u.movingKHzPerSecond = moving;
    return u;
}
} // namespace

class TestTuneReadout : public QObject {
    Q_OBJECT
  private slots:
    void texts();
    void stateAndMovement_data();
    void stateAndMovement();
    void historyKeepsAMinute();
};

void TestTuneReadout::texts() {
    const TuneReadout r = TuneReadout::of(following(14.0826, 14.175), 5.05);
    QCOMPARE(r.frequency, QStringLiteral("14.083 MHz"));
    QCOMPARE(r.resonanceSwr, QStringLiteral("SWR 1.21"));
    QCOMPARE(r.targetSwr, QStringLiteral("SWR 1.35 at the target, 14.175 MHz"));
    QCOMPARE(r.bandwidth, QStringLiteral("2:1 width 738 kHz"));
    QCOMPARE(r.offset, QStringLiteral("-92 kHz (-0.65 %) from the target"));
    QCOMPARE(r.advice, QStringLiteral("Shorten by 0.7 %"));
    QCOMPARE(r.cut, QStringLiteral("Cut 3.3 cm"));
    QVERIFY(r.status.isEmpty());

    TuneUpdate shallow = following(14.3, 14.175);
    shallow.bandwidthKHz.reset();
    const TuneReadout s = TuneReadout::of(shallow, std::nullopt);
    QCOMPARE(s.bandwidth, QStringLiteral("Not below 2:1"));
    QCOMPARE(s.offset, QStringLiteral("+125 kHz (+0.88 %) from the target"));
    QCOMPARE(s.advice, QStringLiteral("Lengthen by 0.9 %"));
    QVERIFY(s.cut.isEmpty());
}

void TestTuneReadout::stateAndMovement_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("moving");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("movement");
    using S = TuneUpdate::State;
    QTest::newRow("rising") << int(S::Following) << 25.0 << ""
                            << "↑";
    QTest::newRow("falling") << int(S::Following) << -3.0 << ""
                             << "↓";
    QTest::newRow("standing") << int(S::Following) << 1.5 << ""
                              << "";
    QTest::newRow("lost") << int(S::Searching) << 25.0 << "Resonance lost – searching"
                          << "";
    QTest::newRow("nothing like a dip") << int(S::NoDip) << 0.0 << "No dip found – still searching"
                                        << "";
}

void TestTuneReadout::stateAndMovement() {
    QFETCH(int, state);
    QFETCH(double, moving);
    QFETCH(QString, status);
    QFETCH(QString, movement);
    TuneUpdate u = following(14.2, 14.175, moving);
    u.state = static_cast<TuneUpdate::State>(state);
    const TuneReadout r = TuneReadout::of(u, std::nullopt);
    QCOMPARE(r.status, status);
    QCOMPARE(r.movement, movement);
    // Nothing stale is shown while the dip is not followed.
    QCOMPARE(r.frequency.isEmpty(), !status.isEmpty());
}

void TestTuneReadout::historyKeepsAMinute() {
    TuneHistory history;
    for (int i = 0; i <= 90; ++i) {
        TuneUpdate u = following(14.1 + i * 0.001, 14.175);
        u.seconds = i;
        if (i == 80)
            u.state = TuneUpdate::State::Searching;
        history.add(u);
    }
    QCOMPARE(history.entries().front().seconds, 30.0);
    QCOMPARE(history.latestSeconds(), 90.0);
    QCOMPARE(history.frequencySpan().first, 14.130);
    QCOMPARE(history.frequencySpan().second, 14.190);
    QVERIFY(!history.entries()[50].following);
    // Tune started again: its clock restarts, and so does the strip.
    TuneUpdate again = following(14.2, 14.175);
    history.add(again);
    QCOMPARE(history.entries().size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestTuneReadout)
#include "tst_tunereadout.moc"
