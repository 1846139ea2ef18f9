// Following a resonance: the simulated dipole on the link's virtual clock, paced as the line is,
// its resonance drifting to and fro, jumping, or gone.
#include "link/exchange.h"
#include "link/protocol/protocol.h"
#include "sim/simulatedlink.h"
#include "tune/resonancetracker.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

constexpr double RestMHz = 14.2; // the simulated dipole's resonance at rest
constexpr double LowMHz = 13;
constexpr double HighMHz = 15.5;

// The simulated analyser behind an exchange, its time the link's.
struct Rig {
    SimulatedAnalyser analyser;
    SimulatedLink link{analyser, {.paced = true, .virtualClock = true}};
    AnalyserExchange exchange{link};

    Rig(double driftKHzPerSecond, int noiseCounts)
        : analyser(AntennaModel(AntennaModel::Kind::Dipole), noiseCounts > 0, 11) {
        analyser.setNoiseCounts(std::max(noiseCounts, 1));
        analyser.setDriftKHzPerSecond(driftKHzPerSecond);
    }
    double seconds() const { return link.nowNs() / 1e9; }
    double trueMHz() const { return RestMHz + analyser.shiftMHzAt(seconds()); }

    // One update: the tracker's plan measured in its order.
    TuneUpdate update(ResonanceTracker& tracker, double targetMHz) {
        std::vector<ResonanceTracker::Sample> samples;
        for (const double f : tracker.plan(targetMHz)) {
            const auto outcome = exchange.exchange(f * 1000);
            if (!outcome.ok())
                qFatal("the simulated analyser did not answer");
            samples.push_back({f, outcome.reading->swr, seconds()});
        }
        return tracker.take(samples, seconds(), targetMHz);
    }
};

// Exact readings of a model the test changes between updates, on a clock of its own that moves on
// by an exchange's time on the line.
struct ModelReadings {
    AntennaModel model{AntennaModel::Kind::Dipole};
    double shiftMHz = 0;
    double seconds = 0;

    TuneUpdate update(ResonanceTracker& tracker) {
        std::vector<ResonanceTracker::Sample> samples;
        for (const double f : tracker.plan(14.175)) {
            seconds += 16.0 * protocol::CharacterNs / 1e9;
            int forward = 0;
            int reverse = 0;
            SimulatedAnalyser::readingsFor(model, f, forward, reverse, shiftMHz);
            samples.push_back({f, protocol::computeSwr(forward, reverse), seconds});
        }
        return tracker.take(samples, seconds, 14.175);
    }
    // Updates until the tracker follows a dip, twenty at most.
    void untilFollowing(ResonanceTracker& tracker) {
        for (int i = 0; i < 20 && update(tracker).state != TuneUpdate::State::Following; ++i) {
        }
    }
};

// A tracker that has found the dipole by itself, searching from a little way off.
ResonanceTracker found(Rig& rig, int& updates) {
    ResonanceTracker tracker(LowMHz, HighMHz, RestMHz + 0.3);
    for (updates = 0; updates < 40; ++updates)
        if (rig.update(tracker, 14.175).state == TuneUpdate::State::Following)
            break;
    return tracker;
}

} // namespace

class TestResonanceTracker : public QObject {
    Q_OBJECT
  private slots:
    void followsTheDrift_data();
    void followsTheDrift();
    void measuresOnlyWhatItNeeds();
    void lostAndFound_data();
    void lostAndFound();
    void noDipAnywhere();
};

void TestResonanceTracker::followsTheDrift_data() {
    QTest::addColumn<double>("driftKHzPerSecond");
    QTest::addColumn<int>("noiseCounts");
    QTest::addColumn<double>("worstKHz");
    QTest::newRow("at rest, exact readings") << 0.0 << 0 << 0.5;
    QTest::newRow("at rest, one count") << 0.0 << 1 << 2.0;
    QTest::newRow("50 kHz/s, exact readings") << 50.0 << 0 << 2.0;
    // One count on a reading moves a point on this dipole's flank by some 1.4 kHz: the worst of
    // a few hundred updates stands near 2 kHz, their RMS near 0.5 kHz.
    QTest::newRow("50 kHz/s, one count") << 50.0 << 1 << 2.5;
    QTest::newRow("200 kHz/s, one count") << 200.0 << 1 << 8.0;
}

void TestResonanceTracker::followsTheDrift() {
    QFETCH(double, driftKHzPerSecond);
    QFETCH(int, noiseCounts);
    QFETCH(double, worstKHz);
    Rig rig(driftKHzPerSecond, noiseCounts);
    int searching = 0;
    ResonanceTracker tracker = found(rig, searching);
    QVERIFY2(searching < 10, "the dip was not found");
    // Twenty seconds on the line: a to-and-fro and a half at 50 kHz/s, both turns included.
    const double end = rig.seconds() + 20;
    double worst = 0;
    int updates = 0;
    while (rig.seconds() < end) {
        const TuneUpdate u = rig.update(tracker, 14.175);
        QCOMPARE(u.state, TuneUpdate::State::Following);
        worst = std::max(worst, std::abs(u.resonanceMHz - rig.trueMHz()) * 1000);
        ++updates;
    }
    QVERIFY2(worst <= worstKHz, qPrintable(QString::number(worst)));
    // At the line's pace, at least twenty updates a second.
    QVERIFY2(updates >= 20 * 20, qPrintable(QString::number(updates)));
}

void TestResonanceTracker::measuresOnlyWhatItNeeds() {
    Rig rig(0, 0);
    int searching = 0;
    ResonanceTracker tracker = found(rig, searching);
    const TuneUpdate inside = rig.update(tracker, 14.175);
    QCOMPARE(inside.exchanges, 2 * ResonanceTracker::FlankPoints + 1);
    // The target's SWR comes from the fitted curve where the dip's points reach it...
    QVERIFY(inside.targetSwr && *inside.targetSwr > 1.2 && *inside.targetSwr < 1.4);
    // ...and from a reading of its own where they do not.
    const TuneUpdate outside = rig.update(tracker, 15.3);
    QCOMPARE(outside.exchanges, 2 * ResonanceTracker::FlankPoints + 2);
    QVERIFY(outside.targetSwr && *outside.targetSwr > 3);
    // The dipole is a 1.2:1 dip 740 kHz wide at 2:1, at rest.
    QVERIFY2(std::abs(inside.resonanceMHz - RestMHz) < 0.0005,
             qPrintable(QString::number(inside.resonanceMHz, 'f', 6)));
    QVERIFY(std::abs(inside.resonanceSwr - 1.2) < 0.02);
    QVERIFY(inside.bandwidthKHz && std::abs(*inside.bandwidthKHz - 738) < 15);
    QCOMPARE(inside.movingKHzPerSecond == 0 || std::abs(inside.movingKHzPerSecond) < 20, true);
}

void TestResonanceTracker::lostAndFound_data() {
    QTest::addColumn<double>("jumpKHz");
    QTest::newRow("a step inside the flanks") << 60.0;
    QTest::newRow("a jump beyond them") << -600.0;
}

void TestResonanceTracker::lostAndFound() {
    // The tracker on readings of a model it cannot see move: the resonance jumps as when a wire is
    // cut, between one update and the next.
    QFETCH(double, jumpKHz);
    ModelReadings readings;
    ResonanceTracker tracker(LowMHz, HighMHz, RestMHz + 0.2);
    readings.untilFollowing(tracker);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(readings.update(tracker).state, TuneUpdate::State::Following);

    readings.shiftMHz = jumpKHz / 1000;
    QList<TuneUpdate::State> states;
    TuneUpdate last;
    for (int i = 0; i < 60; ++i) {
        last = readings.update(tracker);
        states << last.state;
    }
    // Found again where it went, and followed there.
    QCOMPARE(last.state, TuneUpdate::State::Following);
    QVERIFY2(std::abs(last.resonanceMHz - (RestMHz + readings.shiftMHz)) < 0.001,
             qPrintable(QString::number(last.resonanceMHz, 'f', 6)));
    // Far away, the dip was lost on the way and searched for; never given up.
    if (std::abs(jumpKHz) > 300)
        QVERIFY(states.contains(TuneUpdate::State::Searching));
    QVERIFY(!states.contains(TuneUpdate::State::NoDip));
}

void TestResonanceTracker::noDipAnywhere() {
    // The antenna disconnected: high everywhere. The search widens to the whole range, says that
    // no dip is there, and keeps looking until the antenna is back.
    ModelReadings readings;
    ResonanceTracker tracker(LowMHz, HighMHz, RestMHz);
    readings.untilFollowing(tracker);
    QCOMPARE(readings.update(tracker).state, TuneUpdate::State::Following);
    readings.model = AntennaModel(AntennaModel::Kind::OpenLine);
    QList<TuneUpdate::State> states;
    for (int i = 0; i < 30; ++i)
        states << readings.update(tracker).state;
    QCOMPARE(states.first(), TuneUpdate::State::Searching);
    QCOMPARE(states.last(), TuneUpdate::State::NoDip);
    // Still looking over the whole range.
    const std::vector<double> plan = tracker.plan(14.175);
    QCOMPARE(plan.front(), LowMHz);
    QCOMPARE(plan.back(), HighMHz);
    readings.model = AntennaModel(AntennaModel::Kind::Dipole);
    TuneUpdate back;
    back.state = TuneUpdate::State::Searching;
    for (int i = 0; i < 20 && back.state != TuneUpdate::State::Following; ++i)
        back = readings.update(tracker);
    QCOMPARE(back.state, TuneUpdate::State::Following);
    QVERIFY(std::abs(back.resonanceMHz - RestMHz) < 0.002);
}

QTEST_GUILESS_MAIN(TestResonanceTracker)
#include "tst_resonancetracker.moc"
