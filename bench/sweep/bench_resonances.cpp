// Find Resonances against the simulated multiband antenna, in process and unpaced, over 1 to 30
// MHz and over 0 to 60 MHz: the exchanges it spends and their time on the line, against its bound
// (the coarse pass and resonanceplan::exchangesPerDip() a dip: for the five dips, at most 1,200
// over 1 to 30 MHz and 1,400 over 0 to 60 MHz) and against a full "1 KHz" sweep of the same range;
// and each dip's frequency against the model's exact minimum and against the full sweep's dip.
// With --table, the same over noise of 0, 1 and 3 counts on both readings and five seeds (or
// --seeds N): for
// each real dip the worst and the RMS error against the model's exact minimum, the false dips and
// the exchanges.
// Usage: bench_resonances [--noise] [--seed N] | --table [--seeds N]
#include "analysis/resonanceplan.h"
#include "analysis/sweepanalysis.h"
#include "enginerig.h"
#include "link/analysersession.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepengine.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The ranges, each with the most a search of the five-dip antenna may spend over it.
struct Span {
    QString start;
    QString end;
    long mostExchanges;
};
const Span Spans[] = {{QStringLiteral(" 1"), QStringLiteral("30"), 1200},
                      {QStringLiteral(" 0"), QStringLiteral("60"), 1400}};

constexpr double CharactersPerExchange = 16;
constexpr double BitsPerCharacter = 10;
constexpr double Baud = 38400;

double lineSeconds(long exchanges) {
    return exchanges * CharactersPerExchange * BitsPerCharacter / Baud;
}
double lineSecondsFromProtocol(long exchanges) {
    return exchanges * CharactersPerExchange * static_cast<double>(protocol::CharacterNs) / 1e9;
}

class QuietReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override {
        std::printf("  the analyser session reported: %s\n", qPrintable(text));
    }
};

struct Outcome {
    long exchanges = 0;
    int points = 0;
    int dipsLocated = 0;
    long bound = 0; // the coarse pass and exchangesPerDip() for each dip located
    sweepanalysis::Analysis analysis;
    QString report;
};

enum class Way { Search, FullSweep };

Outcome run(Way way, const QString& start, const QString& end, bool noise, unsigned seed,
            int noiseCounts = 1) {
    SimulatedAnalyser simulator(AntennaModel(AntennaModel::Kind::Multiband), noise, seed);
    simulator.setNoiseCounts(noiseCounts);
    SimulatedLink link(simulator);
    QuietReporter reporter;
    AnalyserSession analyser(link, reporter);
    SweepDocument document;
    SweepEngine engine(analyser, document);
    enginerig::Told host(engine, document);
    host.start = start;
    host.end = end;
    Outcome out;
    if (way == Way::Search) {
        engine.run(host.request(SweepRequest::Kind::Resonances));
        out.dipsLocated = static_cast<int>(engine.resonancePlans().size());
        const sweepplan::Range range = sweepplan::rangeOf(start, end);
        const double step = sweepplan::passStepMHz(0, range.spanMHz);
        out.bound = 1 + sweepplan::PassPoints(range, step).count() +
                    long(resonanceplan::exchangesPerDip(step)) * out.dipsLocated;
    } else {
        host.step = 0.001f;
        engine.run(host.request());
    }
    out.analysis = document.analysis();
    out.exchanges = static_cast<long>(link.commands().size());
    out.points = document.table().pointCount();
    out.report = host.reports.isEmpty() ? QString() : host.reports.last();
    return out;
}

// The model's minimum near `aroundMHz`: the least reflection, by golden section inside 50 kHz
// either side, to well under a hertz.
double exactMinimumMHz(const AntennaModel& model, double aroundMHz) {
    double lo = aroundMHz - 0.05;
    double hi = aroundMHz + 0.05;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    while (hi - lo > 1e-8) {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);
        if (model.reflection(a) < model.reflection(b))
            hi = b;
        else
            lo = a;
    }
    return (lo + hi) / 2;
}

const sweepanalysis::Dip* nearest(const sweepanalysis::Analysis& analysis, double frequencyMHz) {
    const sweepanalysis::Dip* best = nullptr;
    for (const auto& dip : analysis.dips)
        if (!best ||
            std::abs(dip.frequencyMHz - frequencyMHz) < std::abs(best->frequencyMHz - frequencyMHz))
            best = &dip;
    return best;
}

bool compare(const Span& span, bool noise, unsigned seed) {
    const QString& start = span.start;
    const QString& end = span.end;
    std::printf("\nFind Resonances over %s to %s MHz, multiband antenna, %s\n",
                qPrintable(start.trimmed()), qPrintable(end),
                noise ? qPrintable(QStringLiteral("noisy readings (seed %1)").arg(seed))
                      : "exact readings");
    const Outcome search = run(Way::Search, start, end, noise, seed);
    const Outcome full = run(Way::FullSweep, start, end, noise, seed);
    std::printf(
        "  search:     %6ld exchanges (%d points in the table, %d dips located; bound %ld), "
        "line time %6.2f s (%.2f s from the protocol's character time)\n",
        search.exchanges, search.points, search.dipsLocated, search.bound,
        lineSeconds(search.exchanges), lineSecondsFromProtocol(search.exchanges));
    std::printf(
        "  1 kHz sweep: %6ld exchanges, line time %6.2f s (%.2f s); the search spends 1/%.1f "
        "of it\n",
        full.exchanges, lineSeconds(full.exchanges), lineSecondsFromProtocol(full.exchanges),
        double(full.exchanges) / double(search.exchanges));
    std::printf("  report: %s\n", qPrintable(search.report));
    std::printf("  %-4s %13s %13s %13s %10s %10s %8s\n", "dip", "search MHz", "exact MHz",
                "1 kHz MHz", "off exact", "off 1 kHz", "min SWR");
    const AntennaModel model(AntennaModel::Kind::Multiband);
    bool met = search.exchanges <= std::min(search.bound, span.mostExchanges) &&
               search.analysis.dips.size() == full.analysis.dips.size();
    int number = 0;
    for (const auto& dip : search.analysis.dips) {
        const double exact = exactMinimumMHz(model, dip.frequencyMHz);
        const sweepanalysis::Dip* other = nearest(full.analysis, dip.frequencyMHz);
        const double offExactKHz = (dip.frequencyMHz - exact) * 1000;
        const double offFullKHz = other ? (dip.frequencyMHz - other->frequencyMHz) * 1000 : NAN;
        met = met && std::abs(offExactKHz) <= 1 && other && std::abs(offFullKHz) <= 1;
        std::printf("  %-4d %13.6f %13.6f %13.6f %8.3f k %8.3f k %8.3f\n", ++number,
                    dip.frequencyMHz, exact, other ? other->frequencyMHz : NAN, offExactKHz,
                    offFullKHz, dip.minimumSwr);
    }
    number = 0;
    for (const auto& dip : full.analysis.dips)
        std::printf("  1 kHz sweep's dip %d: %.6f MHz, %.3f kHz off the exact minimum\n", ++number,
                    dip.frequencyMHz,
                    (dip.frequencyMHz - exactMinimumMHz(model, dip.frequencyMHz)) * 1000);
    std::printf("  targets (every dip within 1 kHz of both, within the bound and at most %ld "
                "exchanges): %s\n",
                span.mostExchanges, met ? "met" : "NOT met");
    return met;
}

// The model's resonances, where its exact minima lie.
const double Resonances[] = {3.6, 7.1, 14.2, 21.2, 28.5};

struct Tally {
    double worstKHz = 0;
    double squares = 0;
    int found = 0;
    int missed = 0;
    int falseDips = 0;
    long exchanges = 0;
    long mostExchanges = 0;
    bool withinBound = true;
    int runs = 0;
};

void add(Tally& tally, const Outcome& outcome, const AntennaModel& model) {
    ++tally.runs;
    tally.exchanges += outcome.exchanges;
    tally.mostExchanges = std::max(tally.mostExchanges, outcome.exchanges);
    tally.withinBound =
        tally.withinBound && (outcome.bound == 0 || outcome.exchanges <= outcome.bound);
    std::vector<bool> real(outcome.analysis.dips.size(), false);
    for (double resonance : Resonances) {
        const double exact = exactMinimumMHz(model, resonance);
        const sweepanalysis::Dip* dip = nearest(outcome.analysis, exact);
        if (!dip || std::abs(dip->frequencyMHz - exact) > 0.05) {
            ++tally.missed;
            continue;
        }
        real[static_cast<std::size_t>(dip - outcome.analysis.dips.data())] = true;
        const double offKHz = (dip->frequencyMHz - exact) * 1000;
        tally.worstKHz = std::max(tally.worstKHz, std::abs(offKHz));
        tally.squares += offKHz * offKHz;
        ++tally.found;
    }
    for (bool isReal : real)
        tally.falseDips += isReal ? 0 : 1;
}

bool table(int seeds) {
    const AntennaModel model(AntennaModel::Kind::Multiband);
    std::printf(
        "| Range | Noise | Way | Worst error | RMS error | Missed | False dips | Exchanges |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    bool met = true;
    for (const auto& [start, end, mostExchanges] : Spans) {
        for (int counts : {0, 1, 3}) {
            Tally search;
            Tally full;
            for (unsigned seed = 1; seed <= (counts == 0 ? 1u : unsigned(seeds)); ++seed) {
                add(search, run(Way::Search, start, end, counts > 0, seed, std::max(counts, 1)),
                    model);
                add(full, run(Way::FullSweep, start, end, counts > 0, seed, std::max(counts, 1)),
                    model);
            }
            const double limitKHz = counts <= 1 ? 1 : 2;
            for (const auto& [way, tally] :
                 {std::pair{"Find Resonances", &search}, std::pair{"1 kHz sweep", &full}}) {
                const double rms = tally->found ? std::sqrt(tally->squares / tally->found) : NAN;
                std::printf("| %s-%s MHz | %s | %s | %.2f kHz | %.2f kHz | %d | %d | %ld |\n",
                            qPrintable(start.trimmed()), qPrintable(end),
                            counts == 0   ? "none"
                            : counts == 1 ? "1 count"
                                          : "3 counts",
                            way, tally->worstKHz, rms, tally->missed, tally->falseDips,
                            tally->exchanges / tally->runs);
                met = met && tally->worstKHz <= limitKHz && tally->missed == 0 &&
                      tally->falseDips == 0;
            }
            met = met && search.withinBound && search.mostExchanges <= mostExchanges;
        }
    }
    std::printf(
        "\n%d seeds a noise level; errors against the model's exact minima over the five dips.\n"
        "Targets (every dip within 1 kHz at one count or none, 2 kHz at three, no false or missed "
        "dip, the search within its bound and at most %ld exchanges over 1-30 MHz, %ld over "
        "0-60): %s\n",
        seeds, Spans[0].mostExchanges, Spans[1].mostExchanges, met ? "met" : "NOT met");
    return met;
}

} // namespace

int main(int argc, char* argv[]) {
    bool noise = false;
    unsigned seed = 1;
    bool tabled = false;
    int seeds = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--table"))
            tabled = true;
        else if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc)
            seeds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--noise"))
            noise = true;
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: %s [--noise] [--seed N] | --table [--seeds N]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    if (tabled)
        return table(seeds) ? 0 : 1;
    bool met = true;
    for (const Span& span : Spans)
        met = compare(span, noise, seed) && met;
    return met ? 0 : 1;
}
