#include "enginerig.h"
#include "link/protocol/protocol.h"
#include "sim/simulatedanalyser.h"
#include "sweep/sweepengine.h"
#include "sweeprig.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {
// The multiband antenna's resonances, where its reflection is least.
constexpr double Resonances[] = {3.6, 7.1, 14.2, 21.2, 28.5};
// A coarse pass over 1 to 30 MHz: the settling exchange and 1001 points.
constexpr int CoarseExchanges = 1002;
} // namespace

class TestResonanceSearch : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void findsEveryDipTo1KHz();
    void endsAtOnce_data();
    void endsAtOnce();
    void displayChangeAmongTheFinePoints();
    void noisySweepFindsOneDipFitted_data();
    void noisySweepFindsOneDipFitted();

  private:
    struct Fixture {
        SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Multiband)};
        ScriptedLink link{
            [this](const QByteArray& command, int) { return simulator.respond(command); }};
        RecordingReporter reporter;
        AnalyserSession analyser{link, reporter};
        SweepDocument document;
        SweepEngine engine{analyser, document};
        enginerig::Told host{engine, document};
        bool search() { return engine.run(host.request(SweepRequest::Kind::Resonances)); }
        Fixture() {
            analyser.setEventPump([] {});
        }
        int commands() const { return static_cast<int>(link.commands.size()); }
    };
    std::unique_ptr<Fixture> f;
};

void TestResonanceSearch::noisySweepFindsOneDipFitted_data() {
    QTest::addColumn<int>("readings");
    QTest::newRow("one reading a point") << 1;
    QTest::newRow("four, median") << 4;
}

// A 1 kHz sweep of 13 to 15 MHz on the simulated multiband antenna with readings three counts
// off: one dip, fitted, within 2 kHz of the resonance at 14.2 MHz.
void TestResonanceSearch::noisySweepFindsOneDipFitted() {
    QFETCH(int, readings);
    SimulatedAnalyser simulator(AntennaModel(AntennaModel::Kind::Multiband), true, 7);
    simulator.setNoiseCounts(3);
    ScriptedLink link([&](const QByteArray& command, int) { return simulator.respond(command); });
    RecordingReporter reporter;
    AnalyserSession analyser(link, reporter);
    analyser.setEventPump([] {});
    SweepDocument document;
    SweepEngine engine(analyser, document);
    enginerig::Told host(engine, document);
    host.start = QStringLiteral("13");
    host.end = QStringLiteral("15");
    host.step = 0.001f;
    host.readings = readings;
    engine.run(host.request());
    QCOMPARE(static_cast<int>(link.commands.size()), 1 + 2001 * readings);
    const sweepanalysis::Analysis analysis = sweepanalysis::analyse(document.points());
    QCOMPARE(analysis.dips.size(), std::size_t(1));
    QVERIFY(analysis.dips.front().fit);
    QVERIFY2(std::abs(analysis.dips.front().frequencyMHz - 14.2) < 0.002,
             qPrintable(QString::number(analysis.dips.front().frequencyMHz, 'f', 6)));
}

void TestResonanceSearch::init() {
    f = std::make_unique<Fixture>();
}
void TestResonanceSearch::cleanup() {
    f.reset();
}

void TestResonanceSearch::findsEveryDipTo1KHz() {
    f->host.step = 0.1f; // the coarse pass goes at the automatic step whatever is chosen
    QList<std::pair<int, int>> progress; // point and total
    QObject::connect(&f->engine, &SweepEngine::searchProgressed,
                     [&](int point, int total, double) { progress << std::pair(point, total); });
    QVERIFY(f->search());
    QVERIFY(f->reporter.messages.isEmpty());
    QVERIFY(!f->engine.running());

    // Within a twelfth of a full 1 kHz sweep's exchanges.
    const sweepplan::Range range = sweepplan::rangeOf(f->host.start, f->host.end);
    QVERIFY2(f->commands() <= resonanceplan::fullSweepExchanges(range) / 12,
             qPrintable(QString::number(f->commands())));

    // Every dip within 1 kHz of the model's minimum.
    const auto& dips = f->document.analysis().dips;
    QCOMPARE(dips.size(), std::size(Resonances));
    for (std::size_t i = 0; i < dips.size(); ++i)
        QVERIFY2(std::abs(dips[i].frequencyMHz - Resonances[i]) <= 0.001,
                 qPrintable(QString::number(dips[i].frequencyMHz, 'f', 6)));

    // After the coarse pass, each stretch: its settling exchange at its first point, then its
    // points, each the word a "1 KHz" sweep sends there.
    const sweepplan::PassPoints grid(range, sweepplan::passStepMHz(0.001f, range.spanMHz));
    int at = CoarseExchanges;
    int finePoints = 0;
    for (const resonanceplan::Stretch& s : f->engine.fineStretches()) {
        const QByteArray first =
            protocol::wordText(*protocol::frequencyWord(grid.kHz(s.first))).toLatin1();
        QCOMPARE(f->link.commands.at(at++), first);
        for (int j = s.first; j <= s.last; ++j)
            QCOMPARE(f->link.commands.at(at++),
                     protocol::wordText(*protocol::frequencyWord(grid.kHz(j))).toLatin1());
        finePoints += s.count();
    }
    QCOMPARE(at, f->commands());
    QCOMPARE(static_cast<int>(f->host.plotted.size()), 1001 + finePoints);
    QCOMPARE(progress.size(), finePoints);
    QCOMPARE(progress.last().first, progress.last().second);

    // One sweep in the table: in frequency order, ended, alongside its details.
    const SweepData table = f->document.table();
    const auto& details = f->document.points();
    QCOMPARE(table.pointCount(), static_cast<int>(details.size()));
    QVERIFY(table.pointCount() > 1001 && table.pointCount() < 1001 + finePoints);
    for (int c = 1; c < table.pointCount(); ++c) {
        QVERIFY(details[c].frequencyMHz > details[c - 1].frequencyMHz);
        QCOMPARE(table[c].frequencyMHz, static_cast<float>(details[c].frequencyMHz));
    }

    QCOMPARE(f->host.passes, 2);
    QVERIFY(f->host.fileEntriesEnabled);
    QCOMPARE(f->host.reports.size(), 2);
    const QRegularExpression report(
        QStringLiteral("   -   Lowest SWR (1\\.\\d\\d) at (\\d+\\.\\d\\d\\d) MHz$"));
    const auto match = report.match(f->host.reports.last());
    QVERIFY2(match.hasMatch(), qPrintable(f->host.reports.last()));
    QVERIFY(f->host.reports.last().startsWith(f->host.heading()));
}

void TestResonanceSearch::endsAtOnce_data() {
    QTest::addColumn<bool>("stopNow");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Stop Now") << true << QStringList{};
    QTest::newRow("timeout") << false << QStringList{sweeprig::Timeout};
}

// Ten points into the first fine stretch the search is stopped, or the analyser falls silent:
// nothing more is sent, the points measured so far join the table, the file entries come back.
void TestResonanceSearch::endsAtOnce() {
    QFETCH(bool, stopNow);
    QFETCH(QStringList, messages);
    constexpr int Sent = CoarseExchanges + 1 + 10;
    if (stopNow)
        f->analyser.setEventPump([this] {
            if (f->commands() == Sent)
                f->engine.stopNow();
        });
    else
        f->simulator.setFaults({.silentAfter = Sent});

    QVERIFY(!f->search());
    QCOMPARE(f->reporter.messages, messages);
    QCOMPARE(f->commands(), stopNow ? Sent : Sent + 1);
    // A fine point at the frequency of a coarse one takes its place.
    const QSet<QByteArray> coarse(f->link.commands.begin() + 1,
                                  f->link.commands.begin() + CoarseExchanges);
    int added = 0;
    for (int i = CoarseExchanges + 1; i < Sent; ++i)
        added += coarse.contains(f->link.commands.at(i)) ? 0 : 1;
    QCOMPARE(f->document.table().pointCount(), 1001 + added);
    QCOMPARE(static_cast<int>(f->document.points().size()), 1001 + added);
    QCOMPARE(f->host.passes, 1);
    QCOMPARE(f->host.reports.size(), 1);
    QVERIFY(f->host.fileEntriesEnabled);
    QVERIFY(!f->engine.running());
}

// The user switches to Linear while the fine points are measured: the sweep is plotted in one mode.
void TestResonanceSearch::displayChangeAmongTheFinePoints() {
    f->analyser.setEventPump([this] {
        if (f->commands() == CoarseExchanges + 20)
            f->host.setLinear(true);
    });
    QVERIFY(f->search());
    const std::vector<PointDetails>& points = f->document.points();
    int fine = 0;
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (!points[n].fine)
            continue;
        ++fine;
        QCOMPARE(f->document.plottedValue(n),
                 static_cast<float>(sweepplan::plottedValue(points[n].swr, true)));
    }
    QVERIFY(fine > 100);
}

QTEST_GUILESS_MAIN(TestResonanceSearch)
#include "tst_resonancesearch.moc"
