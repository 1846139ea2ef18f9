// Tune through the engine: on the drifting simulated dipole, on the link's virtual clock, paced
// as the line is; what it finds first, what it draws, how it ends.
#include "link/analysersession.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

class NotedReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

struct Rig {
    SimulatedAnalyser simulator;
    SimulatedLink link;
    NotedReporter reporter;
    AnalyserSession analyser{link, reporter};
    SweepDocument document;
    SweepEngine engine{analyser, document};
    QList<TuneUpdate> updates;
    QList<PassEnd> ends;
    std::function<void(const TuneUpdate&)> onUpdate;

    explicit Rig(double driftKHzPerSecond = 0, SimulatedLink::Options options = {})
        : simulator(AntennaModel(AntennaModel::Kind::Multiband), true, 3),
          link(simulator, withVirtualClock(options)) {
        simulator.setDriftKHzPerSecond(driftKHzPerSecond);
        analyser.setEventWaiter([this](int msecs) { link.waitForMore(msecs); });
        QObject::connect(&engine, &SweepEngine::tuneUpdated, [this](const TuneUpdate& u) {
            updates << u;
            if (onUpdate)
                onUpdate(u);
        });
        QObject::connect(&engine, &SweepEngine::passEnded,
                         [this](const PassEnd& end) { ends << end; });
    }
    static SimulatedLink::Options withVirtualClock(SimulatedLink::Options options) {
        options.paced = true;
        options.virtualClock = true;
        return options;
    }
    bool tune(double forSeconds, std::optional<double> targetMHz = std::nullopt,
              std::optional<double> followMHz = std::nullopt) {
        SweepRequest request;
        request.kind = SweepRequest::Kind::Tune;
        request.startText = QStringLiteral("13");
        request.endText = QStringLiteral("15.5");
        request.forSeconds = forSeconds;
        request.targetMHz = targetMHz;
        request.followMHz = followMHz;
        return engine.run(request);
    }
    int following() const {
        return static_cast<int>(std::count_if(updates.begin(), updates.end(), [](const auto& u) {
            return u.state == TuneUpdate::State::Following;
        }));
    }
};

} // namespace

class TestTuneRun : public QObject {
    Q_OBJECT
  private slots:
    void findsTheDipFirstAndFollowsIt();
    void followsTheDipAskedFor_data();
    void followsTheDipAskedFor();
    void drawsTheDipFromItsUpdates();
    void stopNowSendsNothingMore();
    void stopEndsAfterTheUpdate();
    void aNewTargetCountsFromTheNextUpdate();
    void analyserLostKeepsWhatWasMeasured();
};

void TestTuneRun::findsTheDipFirstAndFollowsIt() {
    Rig rig(50);
    QVERIFY(rig.tune(5));
    // Find Resonances ran first over 13 to 15.5 MHz, then Tune.
    QCOMPARE(rig.ends.size(), 3);
    QCOMPARE(rig.ends[1].kind, SweepRequest::Kind::Resonances);
    QCOMPARE(rig.ends.last().kind, SweepRequest::Kind::Tune);
    QCOMPARE(rig.ends.last().how, PassEnd::How::Completed);
    QVERIFY(rig.following() > 5 * 20);
    const TuneUpdate& last = rig.updates.last();
    QCOMPARE(last.state, TuneUpdate::State::Following);
    const double trueMHz = 14.2 + rig.simulator.shiftMHzAt(rig.link.nowNs() / 1e9);
    QVERIFY2(std::abs(last.resonanceMHz - trueMHz) < 0.003,
             qPrintable(QString::number(last.resonanceMHz, 'f', 6)));
    // Without a target typed, the middle of 20 m.
    QCOMPARE(last.targetMHz, 14.175);
    // The time asked for, on the line's clock, and no more.
    QVERIFY(last.seconds >= 5 && last.seconds < 5.1);
}

void TestTuneRun::followsTheDipAskedFor_data() {
    QTest::addColumn<double>("targetMHz"); // 0: none typed
    QTest::addColumn<double>("markerMHz"); // 0: no marker
    QTest::addColumn<double>("followedMHz");
    QTest::addColumn<double>("aimedMHz");
    // The multiband antenna from 3 to 22 MHz: dips at 3.6, 7.1, 14.2 and 21.2 MHz.
    QTest::newRow("the lowest, aimed at its band's middle") << 0.0 << 0.0 << 3.6 << 3.65;
    QTest::newRow("the one nearest the target") << 7.05 << 0.0 << 7.1 << 7.05;
    QTest::newRow("the one under the marker") << 7.05 << 21.3 << 21.2 << 7.05;
}

void TestTuneRun::followsTheDipAskedFor() {
    QFETCH(double, targetMHz);
    QFETCH(double, markerMHz);
    QFETCH(double, followedMHz);
    QFETCH(double, aimedMHz);
    Rig rig;
    SweepRequest search;
    search.kind = SweepRequest::Kind::Resonances;
    search.startText = QStringLiteral(" 3");
    search.endText = QStringLiteral("22");
    QVERIFY(rig.engine.run(search));
    SweepRequest request = search;
    request.kind = SweepRequest::Kind::Tune;
    request.forSeconds = 1;
    if (targetMHz != 0)
        request.targetMHz = targetMHz;
    if (markerMHz != 0)
        request.followMHz = markerMHz;
    QVERIFY(rig.engine.run(request));
    QCOMPARE(rig.updates.last().state, TuneUpdate::State::Following);
    QVERIFY2(std::abs(rig.updates.last().resonanceMHz - followedMHz) < 0.05,
             qPrintable(QString::number(rig.updates.last().resonanceMHz)));
    QCOMPARE(rig.updates.last().targetMHz, aimedMHz);
}

void TestTuneRun::drawsTheDipFromItsUpdates() {
    Rig rig(50);
    int changes = 0;
    QObject::connect(&rig.document, &SweepDocument::changed, [&](SweepDocument::Changes what) {
        if ((what & SweepDocument::Change::Points) && !rig.updates.isEmpty())
            ++changes;
    });
    QVERIFY(rig.tune(3));
    // Drawn again ten times a second, not at every update.
    QVERIFY2(changes >= 25 && changes < 45, qPrintable(QString::number(changes)));
    // Around the dip the sweep holds what the last quarter second of updates measured: one dip,
    // where it is now (within the 12.5 kHz it moves in that time), not where Find Resonances found
    // it, and no seam with the points measured before it moved.
    const double nowMHz = rig.updates.last().resonanceMHz;
    const auto& dips = rig.document.analysis().dips;
    QVERIFY(!dips.empty());
    const auto nearest = std::min_element(dips.begin(), dips.end(), [&](auto& a, auto& b) {
        return std::abs(a.frequencyMHz - nowMHz) < std::abs(b.frequencyMHz - nowMHz);
    });
    QCOMPARE(dips.size(), std::size_t(1));
    QVERIFY2(std::abs(nearest->frequencyMHz - nowMHz) < 0.015,
             qPrintable(QStringLiteral("%1 %2").arg(nearest->frequencyMHz).arg(nowMHz)));
}

void TestTuneRun::stopNowSendsNothingMore() {
    Rig rig(50);
    qsizetype sentAtStop = -1;
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.following() == 10 && sentAtStop < 0) {
            rig.engine.stopNow();
            sentAtStop = rig.link.commands().size();
        }
    };
    QVERIFY(!rig.tune(0));
    QCOMPARE(rig.link.commands().size(), sentAtStop);
    QCOMPARE(rig.following(), 10);
    QCOMPARE(rig.ends.last().how, PassEnd::How::CutShort);
    // What it measured stays.
    QVERIFY(!rig.document.points().empty());
    QVERIFY(!rig.engine.running());
    QVERIFY(rig.reporter.messages.isEmpty());
}

void TestTuneRun::stopEndsAfterTheUpdate() {
    Rig rig;
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.following() == 3)
            rig.engine.stop();
    };
    QVERIFY(rig.tune(0));
    QCOMPARE(rig.following(), 3);
    QCOMPARE(rig.ends.last().how, PassEnd::How::Completed);
}

void TestTuneRun::aNewTargetCountsFromTheNextUpdate() {
    Rig rig;
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.following() == 5)
            rig.engine.setTuneTarget(14.1);
        if (rig.following() == 6)
            rig.engine.setTuneTarget(std::nullopt);
    };
    QVERIFY(rig.tune(1, 14.3));
    QList<double> targets;
    for (const TuneUpdate& u : rig.updates)
        if (u.state == TuneUpdate::State::Following && !targets.contains(u.targetMHz))
            targets << u.targetMHz;
    QCOMPARE(targets, (QList<double>{14.3, 14.1, 14.175}));
}

void TestTuneRun::analyserLostKeepsWhatWasMeasured() {
    // The analyser goes some way into Tune, after Find Resonances' 1,200 exchanges or so.
    Rig rig(0, {.vanishAfter = 1600});
    QVERIFY(!rig.tune(0));
    QVERIFY(rig.following() > 10);
    QCOMPARE(rig.ends.last().kind, SweepRequest::Kind::Tune);
    QCOMPARE(rig.ends.last().how, PassEnd::How::CutShort);
    QVERIFY(!rig.document.points().empty());
    // Told once, as a sweep tells it.
    QCOMPARE(rig.reporter.messages.size(), 1);
    QVERIFY(rig.analyser.portLost());
}

QTEST_GUILESS_MAIN(TestTuneRun)
#include "tst_tunerun.moc"
