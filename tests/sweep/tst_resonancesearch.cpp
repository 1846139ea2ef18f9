#include "analysis/resonanceplan.h"
#include "enginerig.h"
#include "sim/simulatedanalyser.h"
#include "sweep/sweepengine.h"
#include "sweeprig.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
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
    void locatesEveryDip_data();
    void locatesEveryDip();
    void findsTheNarrowestDipPromised_data();
    void findsTheNarrowestDipPromised();
    void tellsWhatItSends();
    void endsAtOnce_data();
    void endsAtOnce();
    void displayChangeAmongTheFinePoints();
    void noisySweepFindsOneDipFitted_data();
    void noisySweepFindsOneDipFitted();
    void oneLowestSwr_data();
    void oneLowestSwr();

  private:
    struct Fixture {
        SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Multiband)};
        // The simulated antenna unless a test answers otherwise.
        std::function<std::optional<QByteArray>(const QByteArray&)> reply =
            [this](const QByteArray& command) { return simulator.respond(command); };
        ScriptedLink link{[this](const QByteArray& command, int) { return reply(command); }};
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

void TestResonanceSearch::oneLowestSwr_data() {
    QTest::addColumn<bool>("search");
    QTest::newRow("a sweep at the automatic step") << false;
    QTest::newRow("Find Resonances") << true;
}

// Over 1 to 30 MHz the multiband antenna's lowest fitted minimum is its 3.6 MHz dip (1.12:1),
// though a reading near 14.2 MHz may come out lower: the report line, the analysis, the dip labels
// and Marker on Lowest SWR all name 3.6 MHz.
void TestResonanceSearch::oneLowestSwr() {
    QFETCH(bool, search);
    SimulatedAnalyser noisy(AntennaModel(AntennaModel::Kind::Multiband), true, 5);
    f->reply = [&noisy](const QByteArray& command) { return noisy.respond(command); };
    if (search)
        QVERIFY(f->search());
    else
        f->engine.run(f->host.request());
    const sweepanalysis::Analysis& analysis = f->document.analysis();
    QVERIFY(analysis.lowestSwr);
    double lowestDip = 100;
    for (const sweepanalysis::Dip& dip : analysis.dips)
        lowestDip = std::min(lowestDip, dip.minimumSwr);
    QCOMPARE(*analysis.lowestSwr, lowestDip);
    QVERIFY2(std::abs(analysis.lowestFrequencyMHz - 3.6) < 0.01,
             qPrintable(QString::number(analysis.lowestFrequencyMHz)));
    f->document.markLowestSwr();
    const auto& markers = f->document.markers().markers();
    QCOMPARE(markers.size(), std::size_t(1));
    QVERIFY(std::abs(markers.front().frequencyMHz - 3.6) < 0.03);
    // The window's report line after a plain sweep is the analysis's too (SweepCommands).
    if (search)
        QVERIFY2(f->host.reports.last().endsWith(QStringLiteral(" at 3.600 MHz")),
                 qPrintable(f->host.reports.last()));
}

void TestResonanceSearch::init() {
    f = std::make_unique<Fixture>();
}
void TestResonanceSearch::cleanup() {
    f.reset();
}

void TestResonanceSearch::locatesEveryDip_data() {
    QTest::addColumn<int>("noiseCounts"); // each reading off by up to this many counts
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<double>("withinKHz");
    QTest::newRow("exact readings") << 0 << 1u << 1.0;
    QTest::newRow("one count") << 1 << 3u << 1.0;
    QTest::newRow("three counts") << 3 << 7u << 2.0;
}

// The five dips of the multiband antenna over 1 to 30 MHz: each found once and fitted within the
// kHz the noise allows, in the coarse pass and 38 exchanges a dip: 1,200 at most.
void TestResonanceSearch::locatesEveryDip() {
    QFETCH(int, noiseCounts);
    QFETCH(unsigned, seed);
    QFETCH(double, withinKHz);
    f->simulator =
        SimulatedAnalyser(AntennaModel(AntennaModel::Kind::Multiband), noiseCounts > 0, seed);
    f->simulator.setNoiseCounts(std::max(noiseCounts, 1));
    QVERIFY(f->search());
    QVERIFY(f->reporter.messages.isEmpty());

    QVERIFY2(f->commands() <= 1200, qPrintable(QString::number(f->commands())));
    const auto& plans = f->engine.resonancePlans();
    QCOMPARE(plans.size(), std::size(Resonances));
    QCOMPARE(f->commands(), CoarseExchanges + resonanceplan::exchanges(plans));
    QCOMPARE(f->commands(), CoarseExchanges + 5 * 38);

    const auto& dips = f->document.analysis().dips;
    QCOMPARE(dips.size(), std::size(Resonances));
    for (std::size_t i = 0; i < dips.size(); ++i) {
        QVERIFY(dips[i].fit);
        QVERIFY2(std::abs(dips[i].frequencyMHz - Resonances[i]) * 1000 <= withinKHz,
                 qPrintable(QString::number(dips[i].frequencyMHz, 'f', 6)));
    }
}

void TestResonanceSearch::findsTheNarrowestDipPromised_data() {
    QTest::addColumn<double>("centreMHz");
    QTest::newRow("on a coarse point") << 9.7;
    QTest::newRow("half-way between two") << 9.7145;
    QTest::newRow("a third of the way") << 9.70967;
}

// The narrowest dip the search promises to find over 1 to 30 MHz: below 2:1 over one coarse step,
// 29 kHz (a 50-ohm series resonance of Q 236 at 9.7 MHz), wherever it falls among the coarse
// points. Clean readings at 800 counts.
void TestResonanceSearch::findsTheNarrowestDipPromised() {
    QFETCH(double, centreMHz);
    const double q = std::sqrt(0.5) * centreMHz / 0.029;
    f->reply = [&](const QByteArray& command) {
        const double mhz = sweeprig::commandMHz(command);
        const std::complex<double> z(50, 50 * q * (mhz / centreMHz - centreMHz / mhz));
        const double rho = std::abs((z - 50.0) / (z + 50.0));
        return std::optional<QByteArray>(replyFor(800, static_cast<int>(std::lround(800 * rho))));
    };
    QVERIFY(f->search());
    const auto& dips = f->document.analysis().dips;
    QCOMPARE(dips.size(), std::size_t(1));
    QVERIFY2(std::abs(dips.front().frequencyMHz - centreMHz) <= 0.001,
             qPrintable(QString::number(dips.front().frequencyMHz, 'f', 6)));
    QCOMPARE(f->engine.resonancePlans().size(), std::size_t(1));
}

// The words sent after the coarse pass: for each dip a settling exchange at its first point, then
// its points, each told as it is measured at the frequency of the word sent, with the progress
// of the whole search; then merged into the sweep's table in frequency order.
void TestResonanceSearch::tellsWhatItSends() {
    f->host.step = 0.1f; // the coarse pass goes at the automatic step whatever is chosen
    QList<std::pair<int, int>> progress; // point and total
    QObject::connect(&f->engine, &SweepEngine::searchProgressed,
                     [&](int point, int total, double) { progress << std::pair(point, total); });
    std::vector<PointDetails> told;
    QObject::connect(&f->engine, &SweepEngine::pointMeasured,
                     [&](const PointDetails& point) { told.push_back(point); });
    QVERIFY(f->search());
    QVERIFY(!f->engine.running());
    QCOMPARE(static_cast<int>(told.size()) - 1001, static_cast<int>(progress.size()));

    int at = CoarseExchanges;
    std::size_t point = 1001;
    for (const resonanceplan::DipPlan& plan : f->engine.resonancePlans()) {
        QCOMPARE(f->link.commands.at(at), f->link.commands.at(at + 1)); // the settling exchange
        ++at;
        for (int k = 0; k < plan.points(); ++k, ++at, ++point) {
            QVERIFY(told.at(point).fine);
            QCOMPARE(told.at(point).frequencyMHz, sweeprig::commandMHz(f->link.commands.at(at)));
        }
    }
    QCOMPARE(at, f->commands());
    QCOMPARE(point, told.size());
    const int fine = static_cast<int>(told.size()) - 1001;
    QCOMPARE(fine, 5 * 37);
    for (int k = 0; k < progress.size(); ++k)
        QCOMPARE(progress[k], std::pair(1001 + k + 1, 1001 + fine));

    // One sweep in the table: in frequency order, ended, alongside its details, the fine points
    // as they were told.
    const SweepData table = f->document.table();
    const auto& details = f->document.points();
    QCOMPARE(table.pointCount(), 1001 + fine);
    QCOMPARE(static_cast<int>(details.size()), 1001 + fine);
    for (int c = 1; c < table.pointCount(); ++c) {
        QVERIFY(details[c].frequencyMHz > details[c - 1].frequencyMHz);
        QCOMPARE(table[c].frequencyMHz, static_cast<float>(details[c].frequencyMHz));
    }
    for (std::size_t n = 1001; n < told.size(); ++n)
        QVERIFY(std::any_of(details.begin(), details.end(), [&](const PointDetails& d) {
            return d.fine && d.frequencyMHz == told[n].frequencyMHz && d.swr == told[n].swr;
        }));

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

// Ten points into the first dip the search is stopped, or the analyser falls silent:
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
    // The coarse points and the ten fine ones.
    QCOMPARE(f->document.table().pointCount(), 1001 + 10);
    QCOMPARE(static_cast<int>(f->document.points().size()), 1001 + 10);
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
