// A device that answers the probe and then never stops sending: the program's resident memory and
// processor share while its window sits idle, through the real serial port against quendral-sim.
//   bench_babble [seconds] [paced|flood]
#include "benchclock.h"
#include "link/exchange.h"
#include "link/serial/serialportlink.h"
#include "simserver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSerialPort>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
double residentMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const bool paced = argc > 2 ? QByteArray(argv[2]) != "flood" : true;
    QStringList arguments{QStringLiteral("--babble")};
    if (paced)
        arguments << QStringLiteral("--paced");
    SimServer server(arguments);
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "quendral-sim did not start: %s\n", qPrintable(why));
        return 1;
    }
    QSerialPort port;
    if (!openAsTheApplication(port, server.linkPath())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(server.linkPath()));
        return 1;
    }
    SerialPortLink link(port);
    AnalyserExchange exchange(link);
    if (!exchange.exchange(1000, 500).ok()) {
        std::fprintf(stderr, "the probe was not answered\n");
        return 1;
    }
    std::printf("babbling device (%s), window idle for %d s\n",
                paced ? "38400 baud" : "as fast as the line takes", seconds);
    const double startMB = residentMB();
    BenchClock clock;
    clock.start();
    for (int s = 1; s <= seconds; ++s) {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        if (s == 1 || s % 10 == 0 || s == seconds)
            std::printf("  %3d s: resident %7.1f MB (%+.1f MB)\n", s, residentMB(),
                        residentMB() - startMB);
    }
    std::printf("processor share while idle: %.2f %% of a core (target under 2 %%)\n",
                100.0 * clock.cpuMs() / clock.wallMs());
    std::printf("resident memory grew by %.2f MB in %d s\n", residentMB() - startMB, seconds);
    return 0;
}
