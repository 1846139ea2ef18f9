// The band report against the simulated multiband antenna, in process and unpaced, for each IARU
// region's plan: the exchanges it spends and their time on the line, against a full "1 KHz" sweep
// of 0 to 60 MHz; and the time the program itself takes for the pass and the band table.
// Usage: bench_bandreport
#include "analysis/bandsweep.h"
#include "analysis/bandtable.h"
#include "analysis/sweepanalysis.h"
#include "link/analysersession.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
// A word out and a reply back, eight characters each, ten bits a character.
double lineSeconds(long exchanges) {
    return exchanges * 16 * static_cast<double>(protocol::CharacterNs) / 1e9;
}

class QuietReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override {
        std::printf("  reported: %s\n", qPrintable(text));
    }
};
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // 0.03 to 60 MHz at 1 kHz, and the settling exchange.
    const long full = 59971 + 1;
    std::printf("%-8s %6s %7s %9s %10s %8s %10s %9s\n", "plan", "bands", "points", "exchanges",
                "line time", "of full", "pass (ms)", "table (ms)");
    for (int region = 1; region <= 3; ++region) {
        const auto bands = bandplan::bands(bandplan::regionFromNumber(region));
        const auto plan = bandsweep::plan(bands);
        SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Multiband)};
        SimulatedLink link(simulator);
        QuietReporter reporter;
        AnalyserSession analyser(link, reporter);
        analyser.setEventPump([] {});
        SweepDocument document;
        SweepEngine engine(analyser, document);
        SweepRequest request;
        request.kind = SweepRequest::Kind::Bands;
        request.startText = QStringLiteral(" 1");
        request.endText = QStringLiteral("60");
        request.bands = plan;
        QElapsedTimer clock;
        clock.start();
        engine.run(request);
        const double passMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        const auto analysis = sweepanalysis::analyse(document.points());
        const auto rows = bandtable::table(bands, document.points(), analysis);
        const double tableMs = clock.nsecsElapsed() / 1e6;
        const long exchanges = static_cast<long>(link.commands().size());
        std::printf("Region %d %6zu %7d %9ld %9.1fs %7.1f%% %10.0f %9.1f\n", region, rows.size(),
                    bandsweep::pointCount(plan), exchanges, lineSeconds(exchanges),
                    100.0 * exchanges / full, passMs, tableMs);
    }
    std::printf("%-8s %6s %7ld %9ld %9.1fs\n", "full", "-", full - 1, full, lineSeconds(full));
    return 0;
}
