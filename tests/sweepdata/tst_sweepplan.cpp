// The arithmetic of a sweep: the range read from the lists, the step of a pass, the points it
// measures, the value a point is plotted as, and the report after the pass.
#include "sweepdata/sweepplan.h"

#include <QTest>

#include <cmath>
#include <cstdint>

namespace {

// The step choices of the main window, "Auto" first.
const float StepChoices[] = {0.0f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f};

std::int64_t hertz(double mhz) {
    return std::llround(mhz * 1e6);
}

} // namespace

class TestSweepPlan : public QObject {
    Q_OBJECT
  private slots:
    void rangeOfTheLists_data();
    void rangeOfTheLists();
    void passStep_data();
    void passStep();
    void pointsOfAPass_data();
    void pointsOfAPass();
    void everyRangeOfTheLists_data();
    void everyRangeOfTheLists();
    void degenerateRanges_data();
    void degenerateRanges();
    void plottedValue_data();
    void plottedValue();
    void reportText_data();
    void reportText();
};

void TestSweepPlan::rangeOfTheLists_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("startMHz");
    QTest::addColumn<double>("endMHz");
    QTest::addColumn<double>("spanMHz");
    QTest::newRow("default") << " 1"
                             << "30" << 1.0 << 30.0 << 29.0;
    QTest::newRow("the top of the lists") << "59"
                                          << "60" << 59.0 << 60.0 << 1.0;
    // A start of 0 moves up to 30 kHz; the span is taken before the move.
    QTest::newRow("0 to 1") << " 0"
                            << " 1" << 0.03 << 1.0 << 1.0;
    QTest::newRow("0 to 60") << " 0"
                             << "60" << 0.03 << 60.0 << 60.0;
    QTest::newRow("read leniently") << " 14 MHz"
                                    << "15x" << 14.0 << 15.0 << 1.0;
}

void TestSweepPlan::rangeOfTheLists() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, startMHz);
    QFETCH(double, endMHz);
    QFETCH(double, spanMHz);
    const sweepplan::Range range = sweepplan::rangeOf(start, end);
    QCOMPARE(range.startMHz, startMHz);
    QCOMPARE(range.endMHz, endMHz);
    QCOMPARE(range.spanMHz, spanMHz);
}

void TestSweepPlan::passStep_data() {
    QTest::addColumn<float>("freqStep");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::newRow("auto, 1 to 30") << 0.0f << 29.0 << 0.029;
    QTest::newRow("auto, 0 to 1") << 0.0f << 1.0 << 0.001;
    QTest::newRow("auto, 0 to 60") << 0.0f << 60.0 << 0.06;
    QTest::newRow("auto, 1 to 60") << 0.0f << 59.0 << 0.059;
    QTest::newRow("1 KHz") << 0.001f << 29.0 << 0.001;
    QTest::newRow("5 KHz") << 0.005f << 29.0 << 0.005;
    QTest::newRow("50 KHz") << 0.05f << 1.0 << 0.05;
    QTest::newRow("100 KHz") << 0.1f << 59.0 << 0.1;
}

void TestSweepPlan::passStep() {
    QFETCH(float, freqStep);
    QFETCH(double, span);
    QFETCH(double, step);
    QCOMPARE(sweepplan::passStepMHz(freqStep, span), step);
}

void TestSweepPlan::pointsOfAPass_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<float>("freqStep");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("step");
    QTest::newRow("1 to 30, auto") << " 1"
                                   << "30" << 0.0f << 1001 << 1.0 << 30.0 << 0.029;
    QTest::newRow("14 to 15, auto") << "14"
                                    << "15" << 0.0f << 1001 << 14.0 << 15.0 << 0.001;
    QTest::newRow("1 to 2, 1 KHz") << " 1"
                                   << " 2" << 0.001f << 1001 << 1.0 << 2.0 << 0.001;
    QTest::newRow("1 to 30, 100 KHz") << " 1"
                                      << "30" << 0.1f << 291 << 1.0 << 30.0 << 0.1;
    QTest::newRow("1 to 30, 50 KHz") << " 1"
                                     << "30" << 0.05f << 581 << 1.0 << 30.0 << 0.05;
    QTest::newRow("59 to 60, 5 KHz") << "59"
                                     << "60" << 0.005f << 201 << 59.0 << 60.0 << 0.005;
    QTest::newRow("0 to 1, auto") << " 0"
                                  << " 1" << 0.0f << 971 << 0.03 << 1.0 << 0.001;
    // The start moves to 30 kHz, so 100 kHz steps no longer meet the end.
    QTest::newRow("0 to 1, 100 KHz") << " 0"
                                     << " 1" << 0.1f << 10 << 0.03 << 0.93 << 0.1;
    QTest::newRow("0 to 60, 1 KHz") << " 0"
                                    << "60" << 0.001f << 59971 << 0.03 << 60.0 << 0.001;
    // More than the sweep table holds: the pass itself stops at the table's end.
    QTest::newRow("0 to 60, half a kilohertz")
        << " 0"
        << "60" << 0.0005f << 119941 << 0.03 << 60.0 << 0.0005;
}

void TestSweepPlan::pointsOfAPass() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(float, freqStep);
    QFETCH(int, points);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(double, step);
    const sweepplan::Range range = sweepplan::rangeOf(start, end);
    const double passStep = sweepplan::passStepMHz(freqStep, range.spanMHz);
    QCOMPARE(passStep, step);
    QCOMPARE(sweepplan::PassPoints(range, passStep).count(), points);
    QCOMPARE(sweepplan::PassPoints(range, passStep).MHz(0), first);
    // The table keeps single precision: there the last point is the end itself where it is one.
    const double lastPoint = sweepplan::PassPoints(range, passStep).MHz(points - 1);
    QVERIFY2(std::abs(lastPoint - last) < 1e-9, qPrintable(QString::number(lastPoint, 'g', 17)));
    QCOMPARE(static_cast<float>(lastPoint), static_cast<float>(last));
    QVERIFY(sweepplan::PassPoints(range, passStep).MHz(points) > range.endMHz);
}

void TestSweepPlan::everyRangeOfTheLists_data() {
    QTest::addColumn<float>("freqStep");
    for (const float step : StepChoices)
        QTest::addRow("step %g", static_cast<double>(step)) << step;
}

// For every start and end the lists offer: the points run from the start up to the end without
// passing it, and the end is the last point exactly when the range is a whole number of steps.
// Counted in whole hertz, so that no decimal rounding decides the expected count.
void TestSweepPlan::everyRangeOfTheLists() {
    QFETCH(float, freqStep);
    for (int start = 0; start <= 59; ++start) {
        for (int end = start + 1; end <= 60; ++end) {
            const QString where = QStringLiteral("%1 to %2").arg(start).arg(end);
            const sweepplan::Range range = sweepplan::rangeOf(
                QString::number(start).rightJustified(2), QString::number(end).rightJustified(2));
            const double step = sweepplan::passStepMHz(freqStep, range.spanMHz);
            const std::int64_t stepHz = hertz(step);
            const std::int64_t spanHz = hertz(range.endMHz) - hertz(range.startMHz);
            QVERIFY2(stepHz > 0 && std::abs(step * 1e6 - static_cast<double>(stepHz)) < 1e-6,
                     qPrintable(where));

            const int points = sweepplan::PassPoints(range, step).count();
            QVERIFY2(points == spanHz / stepHz + 1,
                     qPrintable(QStringLiteral("%1: %2 points").arg(where).arg(points)));
            const double last = sweepplan::PassPoints(range, step).MHz(points - 1);
            if (spanHz % stepHz == 0)
                QVERIFY2(std::abs(last - range.endMHz) < 1e-9, qPrintable(where));
            else
                QVERIFY2(last < range.endMHz && hertz(range.endMHz) - hertz(last) < stepHz,
                         qPrintable(where));
            QVERIFY2(hertz(sweepplan::PassPoints(range, step).MHz(points)) > hertz(range.endMHz),
                     qPrintable(where));
        }
    }
}

void TestSweepPlan::degenerateRanges_data() {
    QTest::addColumn<double>("startMHz");
    QTest::addColumn<double>("endMHz");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("points");
    QTest::newRow("start on the end") << 14.0 << 14.0 << 0.001 << 1;
    QTest::newRow("no step") << 14.0 << 15.0 << 0.0 << 1;
    QTest::newRow("end below the start") << 15.0 << 14.0 << 0.001 << 0;
    QTest::newRow("end below the start, no step") << 15.0 << 14.0 << 0.0 << 0;
    QTest::newRow("step wider than the range") << 14.0 << 15.0 << 2.0 << 1;
}

void TestSweepPlan::degenerateRanges() {
    QFETCH(double, startMHz);
    QFETCH(double, endMHz);
    QFETCH(double, step);
    QFETCH(int, points);
    QCOMPARE(sweepplan::PassPoints({startMHz, endMHz, endMHz - startMHz}, step).count(), points);
}

void TestSweepPlan::plottedValue_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("value");
    QTest::newRow("linear 1") << 1.0 << true << 1.0;
    QTest::newRow("linear 9.99") << 9.99 << true << 9.99;
    QTest::newRow("linear 10") << 10.0 << true << 10.0;
    QTest::newRow("linear 12.5 clipped") << 12.5 << true << 10.0;
    QTest::newRow("linear 1999 clipped") << 1999.0 << true << 10.0;
    QTest::newRow("log 1") << 1.0 << false << 0.0;
    QTest::newRow("log 10") << 10.0 << false << 1.0;
    QTest::newRow("log 100") << 100.0 << false << 2.0;
    QTest::newRow("log 150 clipped") << 150.0 << false << 2.0;
    QTest::newRow("log 12.5") << 12.5 << false << std::log10(12.5);
}

void TestSweepPlan::plottedValue() {
    QFETCH(double, swr);
    QFETCH(bool, linear);
    QFETCH(double, value);
    QCOMPARE(sweepplan::plottedValue(swr, linear), value);
}

void TestSweepPlan::reportText_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("report");
    QTest::newRow("nothing measured") << 1000.0 << 1000.0 << "Lowest SWR 1000.0 at 1000.0 MHz";
    QTest::newRow("below one megahertz") << 1.04 << 0.5 << "Lowest SWR 1.0 at .5 MHz";
    QTest::newRow("at the lowest start") << 1.5 << 0.03 << "Lowest SWR 1.5 at .0 MHz";
    QTest::newRow("halves away from zero") << 2.25 << 14.25 << "Lowest SWR 2.3 at 14.3 MHz";
    QTest::newRow("a single-precision step") << 1.1 << 14.299999999 << "Lowest SWR 1.1 at 14.3 MHz";
}

void TestSweepPlan::reportText() {
    QFETCH(double, swr);
    QFETCH(double, frequency);
    QFETCH(QString, report);
    QCOMPARE(
        sweepplan::reportText(QStringLiteral("Frequency sweep from 1 to 30 MHz"), swr, frequency),
        "Frequency sweep from 1 to 30 MHz   -   " + report);
}

QTEST_APPLESS_MAIN(TestSweepPlan)
#include "tst_sweepplan.moc"
