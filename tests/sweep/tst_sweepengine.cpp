// The sweep behind the Start button, on a scripted analyser, with a listener that writes down what
// the engine tells.
#include "enginerig.h"
#include "link/protocol/protocol.h"
#include "sweep/pointmeasure.h"
#include "sweep/sweepengine.h"
#include "sweeprig.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace sweeprig;

namespace {

// A sweep engine on a scripted analyser that reads SWR 1.5 everywhere. `onEvents` runs wherever
// window events would run (after every point and throughout the pauses).
struct Rig : AnalyserRig {
    // The order of the members matters, because they are built from top to bottom: the engine
    // takes a reference to the document, and the listener takes the engine and the document.
    SweepDocument document;
    SweepEngine engine{analyser, document};
    enginerig::Told host{engine, document};

    // SWR 1.5 is the reading of a test that scripts nothing else. A test that wants other readings
    // assigns `reply` after the rig is built and before it calls start().
    Rig() : AnalyserRig(Swr1_5) {
        analyser.setEventPump([this] {
            ++pumped;
            events();
        });
        // The pause between passes lasts its time on the link's clock, which moves on at once.
        analyser.setEventWaiter([this](int msecs) {
            // The handler runs before the clock moves, so what it does lands while the pause is
            // still going on.
            events();
            link.advanceClock(msecs);
        });
    }
    // The range 14 to 15 MHz in steps of 100 kHz: a settling exchange and 11 points a pass.
    void shortRange() {
        // From 14 to 15 MHz there are ten steps of 0.1 MHz, and both ends are measured, hence 11
        // points. With the settling exchange that makes the 12 commands of ShortPass, the unit in
        // which later tests count.
        host.start = QStringLiteral("14");
        host.end = QStringLiteral("15");
        host.step = 0.1f;
    }
    // The call returns when the sweep is over, so a test looks at the results straight after it.
    // Anything that must happen during the sweep has to go into `onEvents` or `reply`, set
    // beforehand. The listener's range, step, readings and repeat setting are read here, when the
    // request is made.
    bool start() { return engine.run(host.request()); }
    int pumped = 0; // times the pump ran, not counting the waits
};

} // namespace

// Each test of a sweep builds a fresh Rig, scripts it, runs it and then compares what the link,
// the document and the listener hold. Commands are counted from the rig's start, across passes and
// sweeps: index 0 is the settling exchange, 1 the first point, and with one reading a point the
// second short pass begins at index 12.
class TestSweepEngine : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds the slots by name: a slot ending in _data fills the table for the slot of the
    // same name without the ending, which then runs once for each row. The type in QFETCH must be
    // the type of the column, or the fetch fails at run time.
    void pointsOfAPass_data();
    void pointsOfAPass();
    void pointWordIsTheWordOfItsKilohertz_data();
    void pointWordIsTheWordOfItsKilohertz();
    void typedRangeSendsTheWordsOfItsFrequencies_data();
    void typedRangeSendsTheWordsOfItsFrequencies();
    void averagingTakesTheMedianOfTheCounts();
    void countsAndTheirMedian();
    void autoStepIsWorkedOutForEachSweep();
    void passStopsAtTheTableEnd();
    void storedValues_data();
    void storedValues();
    void lowestSwr_data();
    void lowestSwr();
    void lowestAtHalfAMegahertz();
    void stopTakesEffectAtTheEndOfAPass_data();
    void stopTakesEffectAtTheEndOfAPass();
    void displayModeChangeMidPass();
    void stopNowEndsThePassAtOnce_data();
    void stopNowEndsThePassAtOnce();
    void anotherCommandsPassUsesTheSameStopNow();
    void stopNowInThePauseEndsTheSweep();
    void passThatMeasuresNothingKeepsTheSweep_data();
    void passThatMeasuresNothingKeepsTheSweep();
    void timeoutInTheSecondPassKeepsItsOwnPoints();
    void invalidReplyEndsTheSweep_data();
    void invalidReplyEndsTheSweep();
    void secondStartWhileRunningIsIgnored();
    void endingProgramStopsTheSweepAtOnce();
};

void TestSweepEngine::pointsOfAPass_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<float>("freqStep");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("step");
    QTest::addColumn<QByteArray>("settling");
    // The counts of ranges and steps are the plan's, tested there; these are the engine's own
    // cases: the settling word at the range's start, and at 30 kHz when the start moves up from 0.
    QTest::newRow("1 to 30, auto")
        << " 1"
        << "30" << 0.0f << 1001 << 1.0 << 30.0 << 0.029 << QByteArray("016C16C2");
    // The automatic step is a thousandth of the range as typed, here 1 kHz. As the start moves up
    // to 0.03 MHz, 970 of the thousand steps remain, which gives 971 points.
    QTest::newRow("0 to 1, auto") << " 0"
                                  << " 1" << 0.0f << 971 << 0.03 << 1.0 << 0.001
                                  << QByteArray("000AEC33");
}

void TestSweepEngine::pointsOfAPass() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(float, freqStep);
    QFETCH(int, points);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(double, step);
    QFETCH(QByteArray, settling);
    Rig rig;
    rig.host.start = start;
    rig.host.end = end;
    rig.host.step = freqStep;
    rig.start();

    QCOMPARE(rig.reporter.messages, QStringList{});
    // One reading a point, and one settling exchange ahead of them.
    QCOMPARE(rig.commands(), points + 1);
    QCOMPARE(rig.link.commands.first(), settling);
    // The settling exchange uses the first point's frequency, so the same word goes out twice in a
    // row.
    QCOMPARE(rig.link.commands.at(1), settling);
    // A word holds its frequency in whole units, so the frequency read back from it is compared
    // within 1 Hz and not exactly.
    QVERIFY(std::abs(commandMHz(rig.link.commands.last()) - last) < 1e-6);

    const SweepData table = rig.document.table();
    QCOMPARE(table.pointCount(), points);
    QCOMPARE(table[0].frequencyMHz, static_cast<float>(first));
    QCOMPARE(table[points - 1].frequencyMHz, static_cast<float>(last));
    // The rig starts in logarithmic display, so SWR 1.5 is stored as its logarithm, about 0.176.
    const float value = static_cast<float>(textformat::log10(1.5));
    for (int k = 0; k < points; ++k) {
        // The comparison is exact. Each frequency must be the float nearest to start + k x step
        // worked out in double; adding up a float step from point to point would drift away from
        // it.
        if (table[k].frequencyMHz != static_cast<float>(first + k * step) ||
            table[k].value != value)
            QFAIL(qPrintable(QStringLiteral("point %1: %2, %3")
                                 .arg(k)
                                 .arg(table[k].frequencyMHz)
                                 .arg(table[k].value)));
    }
    // Every point plotted as it came, each with the same radius, and events let in after each.
    QCOMPARE(rig.host.plotted.size(), static_cast<size_t>(points));
    QCOMPARE(rig.host.plotted.back().frequencyMHz, static_cast<float>(last));
    QCOMPARE(rig.pumped, points + 1); // and once in the pause after the settling exchange
    QCOMPARE(rig.host.passesStarted, 1);
    QCOMPARE(rig.host.reports.size(), 1);
    QCOMPARE(rig.host.passTimes.size(), 1);
    // The listener is told twice in a whole sweep: file entries off at the start, on again at the
    // end.
    QCOMPARE(rig.host.fileEntryChanges, (QList<bool>{false, true}));
    QCOMPARE(rig.host.sweepsMade, 1);
    QVERIFY(!rig.engine.running());
}

void TestSweepEngine::pointWordIsTheWordOfItsKilohertz_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<float>("freqStep");
    QTest::addColumn<int>("index");
    // The index is the number of steps from the first point: 9 MHz in 1000 steps is 9 kHz a step,
    // and 300 of them above 1 MHz are 3.7 MHz.
    QTest::addColumn<double>("kHz");
    // Points where start + index x step in binary falls just below the decimal frequency.
    QTest::newRow("1 to 10, auto, 3.7 MHz") << " 1"
                                            << "10" << 0.0f << 300 << 3700.0;
    QTest::newRow("1 to 10, auto, 6.4 MHz") << " 1"
                                            << "10" << 0.0f << 600 << 6400.0;
    // A range typed from 0 begins at 0.03 MHz, so the index counts from there: 0.03 + 207 x 0.01 =
    // 2.1 MHz.
    QTest::newRow("0 to 3, 10 KHz, 2.1 MHz") << " 0"
                                             << " 3" << 0.01f << 207 << 2100.0;
    QTest::newRow("0 to 3, 10 KHz, 2.7 MHz") << " 0"
                                             << " 3" << 0.01f << 267 << 2700.0;
    QTest::newRow("1 to 33, 50 KHz, 32.3 MHz") << " 1"
                                               << "33" << 0.05f << 626 << 32300.0;
    QTest::newRow("1 to 33, 100 KHz, 32.3 MHz") << " 1"
                                                << "33" << 0.1f << 313 << 32300.0;
    QTest::newRow("0 to 60, 1 KHz, 15.8 MHz") << " 0"
                                              << "60" << 0.001f << 15770 << 15800.0;
    // The last point of a pass is the end frequency itself.
    QTest::newRow("1 to 30, auto, end") << " 1"
                                        << "30" << 0.0f << 1000 << 30000.0;
    QTest::newRow("1 to 10, auto, end") << " 1"
                                        << "10" << 0.0f << 1000 << 10000.0;
    QTest::newRow("0 to 60, 1 KHz, end") << " 0"
                                         << "60" << 0.001f << 59970 << 60000.0;
    QTest::newRow("59 to 60, 5 KHz, end") << "59"
                                          << "60" << 0.005f << 200 << 60000.0;
}

// A point goes out as the word that the same frequency typed in kHz gives.
void TestSweepEngine::pointWordIsTheWordOfItsKilohertz() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(float, freqStep);
    QFETCH(int, index);
    QFETCH(double, kHz);
    Rig rig;
    rig.host.start = start;
    rig.host.end = end;
    rig.host.step = freqStep;
    rig.start();

    // This check also guards the lookup by index below: a pass that is too short fails here
    // instead of reading past the end of the list.
    QVERIFY(rig.commands() > index + 1);
    const QByteArray typed = protocol::wordText(*protocol::frequencyWord(kHz)).toLatin1();
    QCOMPARE(rig.link.commands.at(index + 1), typed); // after the settling exchange
    QCOMPARE(rig.document.table()[index].frequencyMHz, static_cast<float>(kHz / 1000));
}

// The expected start and step are whole numbers of hertz, so start + k x step is exact and carries
// none of the binary rounding that the test looks for in the engine.
void TestSweepEngine::typedRangeSendsTheWordsOfItsFrequencies_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<float>("freqStep");
    QTest::addColumn<int>("points");
    QTest::addColumn<qint64>("startHz");
    QTest::addColumn<qint64>("stepHz");
    QTest::newRow("20 m at 1 KHz") << "14"
                                   << "14.35" << 0.001f << 351 << qint64(14000000) << qint64(1000);
    // 350 kHz in a thousand steps is 350 Hz a step, so points fall between whole kilohertz.
    QTest::newRow("20 m, auto") << "14"
                                << "14.35" << 0.0f << 1001 << qint64(14000000) << qint64(350);
    QTest::newRow("a few kHz") << "14.07"
                               << "14.074" << 0.001f << 5 << qint64(14070000) << qint64(1000);
    QTest::newRow("40 m, auto") << "7.1"
                                << "7.2" << 0.0f << 1001 << qint64(7100000) << qint64(100);
    QTest::newRow("160 m, 5 KHz") << "1.81"
                                  << " 2" << 0.005f << 39 << qint64(1810000) << qint64(5000);
    QTest::newRow("below 1 MHz, 10 KHz") << "0.5"
                                         << "0.6" << 0.01f << 11 << qint64(500000) << qint64(10000);
    QTest::newRow("10 m, 100 KHz") << "28"
                                   << "29.7" << 0.1f << 18 << qint64(28000000) << qint64(100000);
    // 12.5 kHz holds two and a half steps of 5 kHz. The pass measures 14.000, 14.005 and 14.010
    // MHz and ends there, with no extra point at the typed end.
    QTest::newRow("end between steps")
        << "14"
        << "14.0125" << 0.005f << 3 << qint64(14000000) << qint64(5000);
    // The narrowest automatic step here: 3 kHz in a thousand steps is 3 Hz, and neighbouring
    // points must still go out as the words of their own frequencies.
    QTest::newRow("3 kHz, auto") << "50.001"
                                 << "50.004" << 0.0f << 1001 << qint64(50001000) << qint64(3);
}

// Every point of a typed range is the word of its decimal frequency, from the start to the end.
void TestSweepEngine::typedRangeSendsTheWordsOfItsFrequencies() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(float, freqStep);
    QFETCH(int, points);
    QFETCH(qint64, startHz);
    QFETCH(qint64, stepHz);
    Rig rig;
    rig.host.start = start;
    rig.host.end = end;
    rig.host.step = freqStep;
    rig.start();

    QCOMPARE(rig.commands(), points + 1);
    // Hertz are turned into kilohertz, the unit frequencyWord takes, with one division at the end,
    // so the result is the double nearest to the decimal frequency.
    const auto wordOf = [](qint64 hz) {
        return protocol::wordText(*protocol::frequencyWord(hz / 1000.0)).toLatin1();
    };
    QCOMPARE(rig.link.commands.first(), wordOf(startHz));
    for (int k = 0; k < points; ++k)
        if (rig.link.commands.at(k + 1) != wordOf(startHz + k * stepHz))
            QFAIL(qPrintable(QStringLiteral("point %1 went out as %2")
                                 .arg(k)
                                 .arg(QString::fromLatin1(rig.link.commands.at(k + 1)))));
    // The table must agree with the link: one stored point for each word after the settling
    // exchange.
    QCOMPARE(rig.document.table().pointCount(), points);
}

void TestSweepEngine::averagingTakesTheMedianOfTheCounts() {
    Rig rig;
    rig.shortRange();
    rig.host.readings = 4;
    // Every point's four readings: forward 800, 802, 790, 805 and reverse 100, 300, 101, 99.
    const int forward[] = {800, 802, 790, 805};
    // The 300 is a deliberate outlier. The mean of the four would be 150 counts, while the median,
    // between 100 and 101, stays at 100.5.
    const int reverse[] = {100, 300, 101, 99};
    rig.reply = [&](const QByteArray&, int index) {
        // Command 1 gets pair 0, command 4 pair 3, and command 5, the first reading of the second
        // point, pair 0 again. The settling exchange gets pair 3, which has no part in the result.
        const int n = (index + 3) % 4; // the settling exchange is command 0
        return std::optional<QByteArray>(replyFor(forward[n], reverse[n]));
    };
    rig.start();
    QCOMPARE(rig.commands(), 1 + 11 * 4); // one settling exchange, four at each point
    // Medians 801 and 100.5 counts: 3911 and 490 millivolts.
    const PointDetails& point = rig.document.details().points().front();
    // The median is taken of the counts first and turned into millivolts afterwards. Both values
    // come out as whole millivolts, though the reverse median lies half-way between two counts.
    QCOMPARE(*point.forwardMillivolts, 3911.0);
    QCOMPARE(*point.reverseMillivolts, 490.0);
    // SWR is (forward + reverse) / (forward - reverse), from the whole millivolts above: 3911 +
    // 490 = 4401 over 3911 - 490 = 3421, about 1.29.
    QCOMPARE(point.swr, 4401.0 / 3421.0);
    QVERIFY(
        rig.host.progress.first().contains(QStringLiteral("point 1 of 11, 4 readings a point,")));
    // Every command of a point is its own frequency's word.
    QCOMPARE(rig.link.commands.at(1), rig.link.commands.at(4));
    // Commands 1 to 4 belong to 14.0 MHz, so the fifth is the first that moves on to the next
    // frequency.
    QCOMPARE(rig.link.commands.at(5), commandFor(14.1));
}

void TestSweepEngine::countsAndTheirMedian() {
    // The counts need not come in order. An odd number gives the middle one; an even number gives
    // the mean of the middle two, so 2 and 3 make 2.5.
    QCOMPARE(medianCount({3, 1, 2}), 2.0);
    QCOMPARE(medianCount({4, 1, 3, 2}), 2.5);
    QCOMPARE(medianCount({7}), 7.0);
    QCOMPARE(millivoltsOfCount(100.5), 490.0);
    // Each reading's millivolts lead back to its count.
    for (int count = 0; count < 1024; ++count)
        if (countOfMillivolts(millivoltsOfCount(count)) != count)
            QFAIL(qPrintable(QString::number(count)));
}

// A step of 0 asks for the automatic step. The second sweep on the same engine must work it out
// anew from its own range and not reuse the one of the sweep before.
void TestSweepEngine::autoStepIsWorkedOutForEachSweep() {
    Rig rig;
    rig.start();
    QCOMPARE(rig.document.table().pointCount(), 1001);
    rig.host.start = QStringLiteral("14");
    rig.host.end = QStringLiteral("15");
    // Cleared so that the count at the end is that of the second sweep alone: 1001 points and a
    // settling exchange.
    rig.link.commands.clear();
    rig.start();
    // The step worked out stays inside the engine: the setting is still 0, so the next sweep is
    // automatic again.
    QCOMPARE(rig.host.step, 0.0f);
    QCOMPARE(rig.document.table().pointCount(), 1001);
    QCOMPARE(rig.document.table()[1].frequencyMHz, 14.001f);
    QCOMPARE(rig.document.table()[1000].frequencyMHz, 15.0f);
    QCOMPARE(rig.commands(), 1002);
}

void TestSweepEngine::passStopsAtTheTableEnd() {
    // Half a kilohertz over the widest range would give 119,941 points.
    Rig rig;
    rig.host.start = QStringLiteral(" 0");
    rig.host.end = QStringLiteral("60");
    rig.host.step = 0.0005f;
    rig.start();
    // The pass ends when the table is full and not at the typed end. Point 65000, the last column,
    // lies at 0.03 + 32.5 = 32.53 MHz.
    QCOMPARE(rig.commands(), 1 + SweepData::Columns);
    QCOMPARE(rig.document.table().pointCount(), SweepData::Columns);
    QCOMPARE(rig.document.table()[SweepData::LastColumn].frequencyMHz,
             static_cast<float>(0.03 + 65000 * 0.0005));
    // A pass that the table's end stops still counts as a whole pass and makes its report.
    QCOMPARE(rig.host.reports.size(), 1);
}

// The stored value is clipped, at 10 in linear display and at 2, the logarithm of 100, in
// logarithmic display. The lowest SWR in the report comes from the unclipped reading, so the first
// row stores 10 and still reports 12.5.
void TestSweepEngine::storedValues_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("lowest");
    QTest::newRow("linear, SWR 12.5") << true << Swr12_5 << 10.0f << "Lowest SWR 12.5 at 14.0 MHz";
    QTest::newRow("linear, SWR 1.5") << true << Swr1_5 << 1.5f << "Lowest SWR 1.5 at 14.0 MHz";
    // A reading without an SWR counts as 100: it is stored at the limit of either mode and
    // reported as 100.0.
    QTest::newRow("linear, no SWR") << true << NoSwr << 10.0f << "Lowest SWR 100.0 at 14.0 MHz";
    QTest::newRow("log, SWR 150") << false << Swr150 << 2.0f << "Lowest SWR 150.0 at 14.0 MHz";
    QTest::newRow("log, SWR 1") << false << Swr1 << 0.0f << "Lowest SWR 1.0 at 14.0 MHz";
    QTest::newRow("log, SWR 10") << false << Swr10 << 1.0f << "Lowest SWR 10.0 at 14.0 MHz";
    QTest::newRow("log, SWR 12.5") << false << Swr12_5 << static_cast<float>(std::log10(12.5))
                                   << "Lowest SWR 12.5 at 14.0 MHz";
    QTest::newRow("log, no SWR") << false << NoSwr << 2.0f << "Lowest SWR 100.0 at 14.0 MHz";
    // No point below 1000: the report keeps its starting values.
    QTest::newRow("log, SWR 1999") << false << Swr1999 << 2.0f << "Lowest SWR 1000.0 at 1000.0 MHz";
}

void TestSweepEngine::storedValues() {
    QFETCH(bool, linear);
    QFETCH(QByteArray, reply);
    QFETCH(float, stored);
    QFETCH(QString, lowest);
    Rig rig;
    rig.shortRange();
    rig.host.setLinear(linear);
    rig.reply = [&](const QByteArray&, int) { return std::optional<QByteArray>(reply); };
    rig.start();

    const SweepData table = rig.document.table();
    QCOMPARE(table.pointCount(), 11);
    for (int k = 0; k < 11; ++k) {
        QCOMPARE(table[k].value, stored);
        QCOMPARE(rig.host.plotted[static_cast<size_t>(k)].value, stored);
    }
    // All 11 readings are equal, so a lowest SWR that is found at all is the first point's, at
    // 14.0 MHz.
    QCOMPARE(rig.host.reports, QStringList{"Frequency sweep from 14 to 15 MHz   -   " + lowest});
}

void TestSweepEngine::lowestSwr_data() {
    QTest::addColumn<QList<QByteArray>>("replies"); // the 11 points from 14 to 15 MHz
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("lowest");
    // Builds the replies of one pass: the same reply at all 11 points, then the listed exceptions.
    // The number in an exception is the point's index, so 3 stands for 14.3 MHz.
    const auto pass = [](QByteArray all, QList<std::pair<int, QByteArray>> changes) {
        QList<QByteArray> r(11, all);
        for (const auto& [k, reply] : changes)
            r[k] = reply;
        return r;
    };
    QTest::newRow("equal lowest: the lower frequency")
        << pass(Swr3, {{3, Swr2}, {7, Swr2}}) << false << "Lowest SWR 2.0 at 14.3 MHz";
    QTest::newRow("a strictly lower value later")
        << pass(Swr3, {{3, Swr2}, {9, Swr1_5}}) << false << "Lowest SWR 1.5 at 14.9 MHz";
    QTest::newRow("lowest at the end")
        << pass(Swr3, {{10, Swr1}}) << true << "Lowest SWR 1.0 at 15.0 MHz";
    // In linear display all of these points are plotted at 10. The report can tell them apart
    // because it compares the unclipped values.
    QTest::newRow("all above 10 in linear mode")
        << pass(Swr150, {{4, Swr12_5}}) << true << "Lowest SWR 12.5 at 14.4 MHz";
    // The 100 that stands for a missing SWR lies below the 150 of the other points, so it is
    // reported as the lowest.
    QTest::newRow("no SWR counts as 100")
        << pass(Swr150, {{6, NoSwr}}) << true << "Lowest SWR 100.0 at 14.6 MHz";
    QTest::newRow("nothing below 1000")
        << pass(Swr1999, {}) << true << "Lowest SWR 1000.0 at 1000.0 MHz";
}

void TestSweepEngine::lowestSwr() {
    QFETCH(QList<QByteArray>, replies);
    QFETCH(bool, linear);
    QFETCH(QString, lowest);
    Rig rig;
    rig.shortRange();
    rig.host.setLinear(linear);
    rig.reply = [&](const QByteArray&, int index) {
        // The settling exchange reads SWR 1, as low as a reading can be. If it were taken for a
        // measurement, the report would name 1.0 at 14.0 MHz in place of the row's result. The
        // list holds replies for one pass, so the sweep must not repeat.
        return std::optional<QByteArray>(index == 0 ? Swr1 : replies.at(index - 1));
    };
    rig.start();
    QCOMPARE(rig.host.reports, QStringList{"Frequency sweep from 14 to 15 MHz   -   " + lowest});
}

void TestSweepEngine::lowestAtHalfAMegahertz() {
    Rig rig;
    rig.host.start = QStringLiteral(" 0");
    rig.host.end = QStringLiteral(" 1");
    rig.reply = [](const QByteArray& command, int) {
        // The points are 1 kHz apart, so a margin of 0.4 kHz picks out 0.500 MHz alone; 0.499 and
        // 0.501 read SWR 3.
        return std::optional<QByteArray>(std::abs(commandMHz(command) - 0.5) < 0.0004 ? Swr1_5
                                                                                      : Swr3);
    };
    rig.start();
    QCOMPARE(rig.document.table().pointCount(), 971);
    QCOMPARE(rig.host.reports,
             QStringList{"Frequency sweep from 0 to 1 MHz   -   Lowest SWR 1.5 at .5 MHz"});
}

void TestSweepEngine::stopTakesEffectAtTheEndOfAPass_data() {
    QTest::addColumn<int>("pressedInPass"); // 0 for no pass: the press comes in the pause after
    QTest::addColumn<int>("pressedAfterPass");
    QTest::addColumn<int>("passes");
    QTest::newRow("during the first pass") << 1 << 0 << 1;
    // stop() lets a pass run to its end, and when it comes in a pause the next pass is still made:
    // the press after pass 1 gives two passes.
    QTest::newRow("in the pause after the first pass") << 0 << 1 << 2;
    QTest::newRow("during the second pass") << 2 << 0 << 2;
}

void TestSweepEngine::stopTakesEffectAtTheEndOfAPass() {
    QFETCH(int, pressedInPass);
    QFETCH(int, pressedAfterPass);
    QFETCH(int, passes);
    Rig rig;
    rig.shortRange();
    rig.host.repeat = true;
    bool pressed = false;
    // A failed QVERIFY or QCOMPARE returns from the function it stands in, which inside the
    // handler would be the handler and not the test. The handler therefore notes what it sees, and
    // the list is checked after the sweep.
    QStringList seen;
    rig.onEvents = [&] {
        const bool inPass = rig.engine.passRunning();
        if (!inPass && rig.host.fileEntriesEnabled)
            seen << QStringLiteral("file entries enabled between passes");
        // The look at the file entries comes before this return, so it goes on in the pauses after
        // the press too.
        if (pressed)
            return;
        // Within a pass the press comes after its fifth command, that is the settling exchange and
        // four points: command 5 in the first pass, 12 + 5 = 17 in the second. Otherwise it comes
        // in the pause after the given number of passes.
        const bool now = pressedInPass > 0
                             ? inPass && rig.commands() == (pressedInPass - 1) * ShortPass + 5
                             : !inPass && rig.host.passes == pressedAfterPass;
        if (now) {
            if (!rig.host.stopButtonShown || !rig.host.stopButtonShown)
                seen << QStringLiteral("not running as a repeating sweep");
            rig.engine.stop();
            pressed = true;
        }
    };
    rig.start();

    QVERIFY(pressed);
    QCOMPARE(seen, QStringList{});
    QCOMPARE(rig.host.passes, passes);
    // Whole passes alone: 12 commands for one, 24 for two. A pass cut off at the press would leave
    // fewer.
    QCOMPARE(rig.commands(), passes * ShortPass);
    QCOMPARE(rig.host.reports.size(), passes);
    QCOMPARE(rig.document.table().pointCount(), 11);
    // Off for the whole sweep, its pauses too, and back at its end.
    QCOMPARE(rig.host.fileEntryChanges, (QList<bool>{false, true}));
    QVERIFY(rig.host.fileEntriesEnabled);
    QVERIFY(!rig.host.stopButtonShown);
    QCOMPARE(rig.host.sweepsMade, 1);
    QVERIFY(!rig.engine.running());
}

void TestSweepEngine::displayModeChangeMidPass() {
    Rig rig;
    rig.shortRange();
    rig.reply = [](const QByteArray&, int) { return std::optional<QByteArray>(Swr12_5); };
    bool changed = false;
    rig.onEvents = [&] {
        // After the fifth point the user picks "Linear"; the scope is drawn afresh for it.
        if (rig.commands() == 6 && !changed) {
            changed = true;
            // The switch comes between two points, with five measured in logarithmic display. The
            // table needs no repair, since its values are worked out from the stored points, whose
            // SWR is not clipped.
            rig.host.setLinear(true);
            rig.host.plotted.clear();
        }
    };
    rig.start();

    // Every point, those before the change too, is plotted in the mode in force.
    const SweepData table = rig.document.table();
    QCOMPARE(table.pointCount(), 11);
    for (int k = 0; k < 11; ++k)
        QCOMPARE(table[k].value, 10.0f);
    // Five of the 11 points were plotted before the listener's list was cleared. The six that
    // follow run from 14.5 to 15.0 MHz.
    QCOMPARE(rig.host.plotted.size(), size_t(6));
    QCOMPARE(rig.host.plotted.front().frequencyMHz, 14.5f);
    QCOMPARE(rig.host.plotted.front().value, 10.0f);
    QCOMPARE(rig.host.reports,
             QStringList{"Frequency sweep from 14 to 15 MHz   -   Lowest SWR 12.5 at 14.0 MHz"});
}

void TestSweepEngine::timeoutInTheSecondPassKeepsItsOwnPoints() {
    Rig rig;
    rig.shortRange();
    rig.host.repeat = true;
    rig.host.setLinear(true);
    // The first pass reads SWR 3 everywhere; the second reads 2 at its first three points, then
    // nothing comes back.
    rig.reply = [](const QByteArray&, int index) -> std::optional<QByteArray> {
        if (index < ShortPass)
            return Swr3;
        // Indices 12 to 15 are answered: the settling exchange of the second pass and its first
        // three points. Index 16 gets no reply, which the engine takes as a timeout.
        if (index < ShortPass + 4)
            return Swr2;
        return std::nullopt;
    };
    rig.start();

    QCOMPARE(rig.reporter.messages, QStringList{Timeout});
    QCOMPARE(rig.reporter.beeps, 1);
    // The unanswered command was sent too: 12 of the first pass, then the settling exchange, three
    // points and the one that timed out. Nothing is sent after it.
    QCOMPARE(rig.commands(), ShortPass + 5);
    // The sweep is the failed pass's points, as the scope shows them and the analysis has them:
    // nothing of the pass before stands beyond them.
    const SweepData table = rig.document.table();
    QCOMPARE(table.pointCount(), 3);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(table[k].frequencyMHz, static_cast<float>(14 + k * 0.1));
        QCOMPARE(table[k].value, 2.0f);
    }
    QCOMPARE(rig.document.analysis().lowestSwr, std::optional<double>(2.0));
    QCOMPARE(rig.host.plotted.size(), size_t(3));
    // A pass cut short makes no report and no pass time.
    QCOMPARE(rig.host.reports.size(), 1); // the first pass's
    QCOMPARE(rig.host.passTimes.size(), 1);
    QCOMPARE(rig.host.ends.last().how, PassEnd::How::CutShort);
    QVERIFY(rig.host.fileEntriesEnabled);
    // After a timeout the file entries come back but the stop button stays shown, unlike after
    // Stop Now, which takes it away.
    QVERIFY(rig.host.stopButtonShown);
}

void TestSweepEngine::invalidReplyEndsTheSweep_data() {
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("message");
    // A reply is two readings of four hex digits, forward first. The message quotes the reading
    // that failed and not the whole reply, and it does so in capitals, as the next row shows.
    QTest::newRow("forward reading") << QByteArray("00G00000") << "Invalid hex string 00G0";
    QTest::newRow("reverse reading, lower case")
        << QByteArray("01000z1f") << "Invalid hex string 0Z1F";
}

void TestSweepEngine::invalidReplyEndsTheSweep() {
    QFETCH(QByteArray, bad);
    QFETCH(QString, message);
    Rig rig;
    rig.shortRange();
    rig.host.repeat = true;
    rig.reply = [&](const QByteArray&, int index) {
        // Index 4 is the fourth point, so three good points come before it and are kept.
        return std::optional<QByteArray>(index == 4 ? bad : Swr2);
    };
    rig.start();

    QCOMPARE(rig.reporter.messages, QStringList{message});
    // An invalid reply brings a message without a beep, where a timeout beeps once.
    QCOMPARE(rig.reporter.beeps, 0);
    QCOMPARE(rig.commands(), 5);
    QCOMPARE(rig.document.table().pointCount(), 3);
    QCOMPARE(rig.host.reports, QStringList{});
    QCOMPARE(rig.host.passTimes, QStringList{});
    QVERIFY(rig.host.fileEntriesEnabled);
}

void TestSweepEngine::secondStartWhileRunningIsIgnored() {
    Rig rig;
    rig.shortRange();
    rig.onEvents = [&] {
        // This start() is called from inside the running one, through the event pump. It has to
        // return without touching the sweep, or the outer call would go on with a table and
        // listener that had been reset under it.
        if (rig.commands() == 6)
            rig.start();
    };
    rig.start();
    QCOMPARE(rig.host.sweepsMade, 1);
    QCOMPARE(rig.commands(), ShortPass);
    QCOMPARE(rig.document.table().pointCount(), 11);
    QCOMPARE(rig.host.reports.size(), 1);
}

void TestSweepEngine::endingProgramStopsTheSweepAtOnce() {
    Rig rig;
    rig.shortRange();
    rig.host.repeat = true;
    rig.onEvents = [&] {
        if (rig.commands() == 6)
            rig.analyser.setQuitting();
    };
    rig.start();
    // The analyser is told to quit after the fifth point, and no further command goes out.
    QCOMPARE(rig.commands(), 6);
    QCOMPARE(rig.host.reports, QStringList{});
    // When the program is ending, the file entries are not turned on again, unlike at the other
    // ends of a sweep.
    QVERIFY(!rig.host.fileEntriesEnabled);
    QVERIFY(!rig.engine.running());
}

void TestSweepEngine::stopNowEndsThePassAtOnce_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("pressedAfterCommands"); // the settling exchange is command 1
    QTest::addColumn<int>("pointsOfThePass");
    // The first command is the settling exchange, so the points of the stopped pass are one fewer
    // than its commands: none after 1, four after 5, and seven after 12 + 8 = 20.
    QTest::newRow("after the settling exchange") << false << 1 << 0;
    QTest::newRow("mid-pass") << false << 5 << 4;
    QTest::newRow("mid-pass, repeating") << true << 5 << 4;
    QTest::newRow("second pass of a repeating sweep") << true << ShortPass + 8 << 7;
}

void TestSweepEngine::stopNowEndsThePassAtOnce() {
    QFETCH(bool, repeat);
    QFETCH(int, pressedAfterCommands);
    QFETCH(int, pointsOfThePass);
    Rig rig;
    rig.shortRange();
    rig.host.repeat = repeat;
    rig.onEvents = [&] {
        // The pass counts as running from its settling exchange on, which the first row needs:
        // there the press comes before a point has been measured.
        if (rig.commands() == pressedAfterCommands && rig.engine.passRunning())
            rig.engine.stopNow();
    };
    rig.start();

    QVERIFY(!rig.engine.running());
    QCOMPARE(rig.commands(), pressedAfterCommands); // nothing more was sent
    QCOMPARE(rig.reporter.messages, QStringList{});
    QCOMPARE(rig.host.plotted.size(), std::size_t(pointsOfThePass));
    // A press after more than 12 commands falls in the second pass, so the first one has made its
    // report; the stopped pass adds none.
    const int earlierPasses = pressedAfterCommands > ShortPass ? 1 : 0;
    QCOMPARE(rig.host.reports.size(), earlierPasses);
    // The table holds the stopped pass alone, as the scope does, not the tail of the one before.
    QCOMPARE(rig.document.table().pointCount(), pointsOfThePass);
    QVERIFY(rig.host.fileEntriesEnabled);
    QVERIFY(!rig.host.stopButtonShown);
    QVERIFY(!rig.host.stopButtonShown);
    QCOMPARE(rig.host.passRunningChanges.last(), false);
    // The empty text clears the progress display once the pass is over.
    QCOMPARE(rig.host.progress.last(), QString());
    if (pointsOfThePass > 0)
        QVERIFY2(rig.host.progress.first().startsWith(
                     QStringLiteral("Sweeping 14.000 MHz: point 1 of 11, ")),
                 qPrintable(rig.host.progress.first()));
    // Stop Now after the sweep has ended does nothing to the next one.
    rig.engine.stopNow();
    // The handler is removed and repeat turned off, so the next sweep makes one full pass and ends
    // by itself. A Stop Now still pending from the call above would cut it short, and fewer than
    // 12 commands would be added.
    rig.onEvents = {};
    rig.host.repeat = false;
    rig.start();
    QCOMPARE(rig.commands(), pressedAfterCommands + ShortPass);
}

void TestSweepEngine::anotherCommandsPassUsesTheSameStopNow() {
    // A command with passes of its own drives them through the engine's PassControl.
    Rig rig;
    rig.shortRange();
    PassControl& control = rig.engine.passControl();
    // begin() announces a pass of three points. From here until end() the engine counts as busy,
    // and both calls belong to whoever drives the pass.
    control.begin(3);
    QCOMPARE(rig.host.passRunningChanges, QList<bool>{true});
    rig.start(); // F5 inside that pass does nothing
    QCOMPARE(rig.commands(), 0);
    // The answer of pointDone() tells the caller whether to go on. After Stop Now it is false, and
    // the caller has to break off its own loop and still call end().
    QVERIFY(control.pointDone(7.1, 1));
    QVERIFY(
        rig.host.progress.last().startsWith(QStringLiteral("Sweeping 7.100 MHz: point 1 of 3, ")));
    rig.engine.stopNow(); // as the Stop Now entry does
    QVERIFY(!control.pointDone(7.2, 2));
    control.end();
    QCOMPARE(rig.host.passRunningChanges, (QList<bool>{true, false}));
    QCOMPARE(rig.host.progress.last(), QString());
    rig.start();
    // The stop ended with the pass it was meant for: the engine's next sweep runs in full.
    QCOMPARE(rig.commands(), ShortPass);
}

void TestSweepEngine::stopNowInThePauseEndsTheSweep() {
    Rig rig;
    rig.shortRange();
    rig.host.repeat = true;
    bool offeredInPause = false;
    rig.onEvents = [&] {
        if (!rig.engine.passRunning() && rig.host.passes == 1) {
            // During the pause the engine's passRunning() is false, while the last thing the
            // listener was told is still true. That keeps Stop Now on offer between the passes of
            // a repeating sweep.
            offeredInPause = rig.host.passRunningChanges.last();
            // Stop Now in the pause ends the sweep there, where stop() at the same moment would
            // let one more pass run.
            rig.engine.stopNow();
        }
    };
    rig.start();

    QVERIFY(offeredInPause);
    QVERIFY(!rig.engine.running());
    QCOMPARE(rig.commands(), ShortPass); // nothing more was sent
    QCOMPARE(rig.host.passes, 1);
    QCOMPARE(rig.document.table().pointCount(), 11);
    QVERIFY(!rig.host.stopButtonShown);
    QVERIFY(!rig.host.stopButtonShown);
    QVERIFY(rig.host.fileEntriesEnabled);
    QCOMPARE(rig.host.passRunningChanges.last(), false);
}

void TestSweepEngine::passThatMeasuresNothingKeepsTheSweep_data() {
    QTest::addColumn<int>("answered"); // exchanges of the second sweep answered before silence
    QTest::addColumn<bool>("stopNow"); // Stop Now after the settling exchange instead
    // `answered` counts from the second sweep's settling exchange: 0 leaves that one without a
    // reply, 1 answers it and leaves the first point silent.
    QTest::newRow("silent at the settling exchange") << 0 << false;
    QTest::newRow("silent at the first point") << 1 << false;
    QTest::newRow("Stop Now before the first point") << 1 << true;
}

void TestSweepEngine::passThatMeasuresNothingKeepsTheSweep() {
    QFETCH(int, answered);
    QFETCH(bool, stopNow);
    Rig rig;
    rig.shortRange();
    rig.host.setLinear(true);
    rig.start();
    QCOMPARE(rig.document.table().pointCount(), 11);
    // The table as the first sweep left it, SWR 1.5 at all 11 points. The second sweep reads SWR
    // 2, so a point it replaced would show in the comparison at the end.
    const SweepData before = rig.document.table();

    rig.reply = [](const QByteArray&, int) { return std::optional<QByteArray>(Swr2); };
    if (stopNow)
        rig.onEvents = [&] {
            // Command 13 is the settling exchange of the second sweep, the last moment before its
            // first point.
            if (rig.commands() == ShortPass + 1)
                rig.engine.stopNow();
        };
    else
        rig.reply = [answered](const QByteArray&, int index) -> std::optional<QByteArray> {
            // The first sweep used indices 0 to 11, so the second starts at 12: with `answered` at
            // 1, index 12 gets a reply and 13 does not.
            if (index - ShortPass < answered)
                return Swr2;
            return std::nullopt;
        };
    rig.start();

    QCOMPARE(rig.reporter.messages, stopNow ? QStringList{} : QStringList{Timeout});
    // The listener hears of a new sweep and a new pass once a point has been measured. The second
    // sweep measured none, so both counts and the plotted points are still those of the first.
    QCOMPARE(rig.host.sweepsMade, 1);
    QCOMPARE(rig.host.passesStarted, 1);
    QCOMPARE(rig.host.plotted.size(), std::size_t(11));
    QCOMPARE(rig.document.table().pointCount(), 11);
    for (int k = 0; k < 11; ++k)
        QCOMPARE(rig.document.table()[k].value, before[k].value);
    // The measured points behind the table are kept as well, so the table can still be worked out
    // again for the other display mode.
    QCOMPARE(rig.document.details().points().size(), std::size_t(11));
    QVERIFY(rig.host.fileEntriesEnabled);
}

QTEST_GUILESS_MAIN(TestSweepEngine)
#include "tst_sweepengine.moc"
