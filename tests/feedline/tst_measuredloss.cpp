#include "feedline/feedline.h"
#include "feedline/measuredloss.h"
#include "link/protocol/protocol.h"
#include "sim/simulatedanalyser.h"

#include <QTest>

#include <limits>

namespace {
PointDetails pointAt(double frequencyMHz, double swr, bool clipped = false) {
    PointDetails point;
    point.frequencyMHz = frequencyMHz;
    point.swr = swr;
    point.swrClipped = clipped;
    return point;
}

// A sweep of the simulated analyser from 1 to 30 MHz in 0.5 MHz steps, as the sweep turns its
// replies into points.
std::vector<PointDetails> sweepOf(SimulatedAnalyser& analyser) {
    std::vector<PointDetails> points;
    for (int step = 0; step <= 58; ++step) {
        const double frequencyMHz = 1 + step * 0.5;
        const std::optional<std::int32_t> word = protocol::frequencyWord(frequencyMHz * 1000);
        const std::optional<QByteArray> reply =
            analyser.respond(protocol::wordText(*word).toLatin1());
        const std::optional<Reading> reading = protocol::decodeReply(QString::fromLatin1(*reply));
        points.push_back(PointDetails{frequencyMHz, reading->swr, false, reading->forwardMillivolts,
                                      reading->reverseMillivolts});
    }
    return points;
}
} // namespace

class TestMeasuredLoss : public QObject {
    Q_OBJECT
  private slots:
    void openLineThroughTheSimulatedAnalyser_data();
    void openLineThroughTheSimulatedAnalyser();
    void refusesALoad();
    void leavesOutWhatIsNotKnown();
    void refusesASweepWithNothingKnown();
};

void TestMeasuredLoss::openLineThroughTheSimulatedAnalyser_data() {
    QTest::addColumn<double>("lossDbAt10MHz");
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<double>("expected");
    // The simulated line's loss grows as the square root of the frequency.
    QTest::newRow("1 dB line at 2.5 MHz") << 1.0 << 2.5 << 0.5;
    QTest::newRow("1 dB line at 10 MHz") << 1.0 << 10.0 << 1.0;
    QTest::newRow("1 dB line at 22.5 MHz") << 1.0 << 22.5 << 1.5;
    QTest::newRow("1 dB line between points, at 10.25 MHz") << 1.0 << 10.25 << 1.0124;
    QTest::newRow("3 dB line at 14 MHz") << 3.0 << 14.0 << 3.5496;
    QTest::newRow("no line at 28 MHz") << 0.0 << 28.0 << 0.0;
}

void TestMeasuredLoss::openLineThroughTheSimulatedAnalyser() {
    QFETCH(double, lossDbAt10MHz);
    QFETCH(double, frequencyMHz);
    QFETCH(double, expected);
    SimulatedAnalyser analyser{AntennaModel(AntennaModel::Kind::OpenLine)};
    analyser.setLineLossDbAt10MHz(lossDbAt10MHz);
    const measuredloss::Result result = measuredloss::fromSweep(sweepOf(analyser));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.curve.size(), std::size_t(59));
    Feedline line;
    line.kind = Feedline::Kind::Measured;
    line.measured = result.curve;
    const std::optional<double> loss = line.lossDb(frequencyMHz);
    QVERIFY(loss);
    // The readings are whole counts of about 800: a count is some 0.01 dB of return loss.
    QVERIFY2(qAbs(*loss - expected) < 0.03, qPrintable(QString::number(*loss)));
    QVERIFY(!line.lossDb(0.5));
    QVERIFY(!line.lossDb(31));
}

void TestMeasuredLoss::refusesALoad() {
    SimulatedAnalyser analyser{AntennaModel(AntennaModel::Kind::DummyLoad)};
    const measuredloss::Result result = measuredloss::fromSweep(sweepOf(analyser));
    QVERIFY(result.curve.empty());
    QCOMPARE(result.error,
             QStringLiteral("The sweep shows a load, not a line with its far end "
                            "open or shorted: its median return loss is above 20 dB."));
}

void TestMeasuredLoss::leavesOutWhatIsNotKnown() {
    const PointDetails clipped = pointAt(1.0, 100, true);
    // A return loss of 3 dB: 1.5 dB each way.
    const PointDetails measured = pointAt(2.0, 5.84804);
    PointDetails unusable = pointAt(3.0, 2.0);
    unusable.usable = false;
    const PointDetails open = pointAt(4.0, std::numeric_limits<double>::infinity());
    // No signal at the bridge: its SWR of 100 says nothing of the line.
    PointDetails silent = pointAt(5.0, 100);
    silent.forwardMillivolts = 0;
    silent.reverseMillivolts = 0;
    const measuredloss::Result result =
        measuredloss::fromSweep({open, clipped, measured, unusable, silent});
    QCOMPARE(result.error, QString());
    QCOMPARE(result.curve.size(), std::size_t(2));
    QCOMPARE(result.curve[0].frequencyMHz, 2.0);
    QVERIFY(qAbs(result.curve[0].lossDb - 1.5) < 1e-4);
    QCOMPARE(result.curve[1], (LossPoint{4.0, 0.0}));
}

void TestMeasuredLoss::refusesASweepWithNothingKnown() {
    const measuredloss::Result result = measuredloss::fromSweep({pointAt(1.0, 10, true)});
    QVERIFY(result.curve.empty());
    QCOMPARE(result.error, QStringLiteral("The sweep has no point whose return loss is known: "
                                          "measure the line again with its far end open or "
                                          "shorted."));
}

QTEST_GUILESS_MAIN(TestMeasuredLoss)
#include "tst_measuredloss.moc"
