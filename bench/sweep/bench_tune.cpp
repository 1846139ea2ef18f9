// Tune following the simulated dipole while its resonance moves to and fro over 200 kHz.
// The table runs on the link's virtual clock, paced as the line is (38400 baud, 16 characters an
// exchange): for each drift rate and noise level, the worst and RMS error of the reported
// resonance against the model's true one at the moment of the report, the updates a second, the
// exchanges an update, and how often the dip was lost. --paced runs one case in real time against
// the simulated analyser paced as the line is, so that the time the program itself takes counts.
// Usage: bench_tune [--seconds S] | --paced [--seconds S]
#include "link/analysersession.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class QuietReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override {
        std::printf("  the analyser session reported: %s\n", qPrintable(text));
    }
};

// The dipole's resonance at rest.
constexpr double RestMHz = 14.2;
constexpr double LineExchangesPerSecond = 1e9 / (16.0 * protocol::CharacterNs);

struct Figures {
    double worstKHz = 0;
    double squares = 0;
    int followed = 0;
    int updates = 0;
    long exchanges = 0;
    int lost = 0;
    double firstSeconds = -1;
    double lastSeconds = 0;
    double wallSeconds = 0;

    double rmsKHz() const { return followed ? std::sqrt(squares / followed) : NAN; }
    double updatesPerSecond() const {
        return lastSeconds > firstSeconds ? (updates - 1) / (lastSeconds - firstSeconds) : NAN;
    }
};

Figures run(double driftKHzPerSecond, int noiseCounts, double seconds, bool paced,
            unsigned seed = 7) {
    SimulatedAnalyser simulator(AntennaModel(AntennaModel::Kind::Dipole), noiseCounts > 0, seed);
    simulator.setNoiseCounts(std::max(noiseCounts, 1));
    simulator.setDriftKHzPerSecond(driftKHzPerSecond);
    SimulatedLink link(simulator, {.paced = true, .virtualClock = !paced});
    QuietReporter reporter;
    AnalyserSession analyser(link, reporter);
    // Pauses pass on the link's clock too.
    if (!paced)
        analyser.setEventWaiter([&link](int msecs) { link.waitForMore(msecs); });
    SweepDocument document;
    SweepEngine engine(analyser, document);
    Figures figures;
    bool wasFollowing = false;
    QElapsedTimer wall;
    QObject::connect(&engine, &SweepEngine::tuneUpdated, [&](const TuneUpdate& update) {
        const double now = link.nowNs() / 1e9;
        const bool following = update.state == TuneUpdate::State::Following;
        if (wasFollowing && !following)
            ++figures.lost;
        wasFollowing = following;
        // Counted from the first update that follows the dip: the search before it is not Tune's
        // pace.
        if (figures.firstSeconds < 0) {
            if (!following)
                return;
            figures.firstSeconds = update.seconds;
            wall.start();
        }
        figures.lastSeconds = update.seconds;
        figures.wallSeconds = wall.nsecsElapsed() / 1e9;
        // The first update's exchanges came before the clock started.
        if (figures.updates++ > 0)
            figures.exchanges += update.exchanges;
        if (!following)
            return;
        const double trueMHz = RestMHz + simulator.shiftMHzAt(now);
        const double offKHz = (update.resonanceMHz - trueMHz) * 1000;
        figures.worstKHz = std::max(figures.worstKHz, std::abs(offKHz));
        figures.squares += offKHz * offKHz;
        ++figures.followed;
    });
    SweepRequest request;
    request.kind = SweepRequest::Kind::Tune;
    request.startText = QStringLiteral("13.5");
    request.endText = QStringLiteral("15");
    request.targetMHz = 14.175;
    request.forSeconds = seconds;
    engine.run(request);
    if (paced)
        figures.lastSeconds = figures.firstSeconds + figures.wallSeconds;
    return figures;
}

void table(double seconds) {
    std::printf("Tune on the simulated dipole moving to and fro over 200 kHz, %.0f s a case on the "
                "link's virtual clock, paced at 38400 baud (at most %.0f exchanges a second)\n\n",
                seconds, LineExchangesPerSecond);
    std::printf(
        "| Drift | Noise | Worst error | RMS error | Updates/s | Exchanges/update | Lost |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const double drift : {0.0, 10.0, 50.0, 200.0})
        for (const int noise : {0, 1, 3}) {
            const Figures f = run(drift, noise, seconds, false);
            std::printf("| %.0f kHz/s | %d | %.2f kHz | %.2f kHz | %.1f | %.2f | %d |\n", drift,
                        noise, f.worstKHz, f.rmsKHz(), f.updatesPerSecond(),
                        f.updates > 1 ? double(f.exchanges) / (f.updates - 1) : NAN, f.lost);
            std::fflush(stdout);
        }
}

void paced(double seconds) {
    std::printf("Tune in real time against the simulated dipole paced as the line is (38400 baud), "
                "drift 50 kHz/s, noise 1 count, %.0f s\n",
                seconds);
    const Figures f = run(50, 1, seconds, true);
    std::printf("  %d updates in %.2f s: %.1f updates a second, %.2f exchanges an update (%.0f "
                "exchanges a second against the line's %.0f)\n",
                f.updates - 1, f.wallSeconds, (f.updates - 1) / f.wallSeconds,
                double(f.exchanges) / (f.updates - 1), f.exchanges / f.wallSeconds,
                LineExchangesPerSecond);
    std::printf("  worst error %.2f kHz, RMS %.2f kHz, lost %d times\n", f.worstKHz, f.rmsKHz(),
                f.lost);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bool realTime = false;
    double seconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--paced"))
            realTime = true;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--paced] [--seconds S]\n", argv[0]);
            return 2;
        }
    }
    if (realTime)
        paced(seconds);
    else
        table(seconds);
    return 0;
}
