// Processor time of the reply wait while the analyser stays silent: the wait must block in the
// serial port, not poll it. Usage: bench_silentwait [waits]
#include "benchclock.h"
#include "link/analysersession.h"
#include "link/serial/serialportlink.h"
#include "simserver.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int waits = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    SimServer server({QStringLiteral("--silent")});
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "cannot start quendral-sim: %s\n", qPrintable(why));
        return 1;
    }
    QSerialPort port;
    if (!openAsTheApplication(port, server.linkPath())) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(server.linkPath()),
                     qPrintable(port.errorString()));
        return 1;
    }
    SerialPortLink link(port);
    SilentReporter reporter;
    AnalyserSession analyser(link, reporter);

    std::printf("The reply wait against a silent analyser on %s\n",
                qPrintable(server.devicePath()));
    double totalWall = 0;
    double totalCpu = 0;
    for (int i = 0; i < waits; ++i) {
        BenchClock clock;
        clock.start();
        const ExchangeOutcome outcome = analyser.exchange(14200);
        const double cpu = clock.cpuMs();
        const double wall = clock.wallMs();
        totalWall += wall;
        totalCpu += cpu;
        std::printf("  wait %d: %8.1f ms wall, %7.3f ms processor (%.3f %%), timed out: %s\n",
                    i + 1, wall, cpu, 100 * cpu / wall,
                    outcome.kind == ExchangeOutcome::Kind::TimedOut ? "yes" : "no");
    }
    const double share = 100 * totalCpu / totalWall;
    std::printf("processor share of the wait: %.3f %% over %d waits (target under 2 %%): %s\n",
                share, waits, share < 2 ? "met" : "NOT MET");
    return 0;
}
