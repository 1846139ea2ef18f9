// Round trips through a pseudo-terminal with instant replies: the session's full exchange
// (the word written, the reply waited for, decoding) over QSerialPort against a bare write, poll
// and read on the same line. The difference is what our code and the serial layer add to each
// exchange. Usage: bench_roundtrip [exchanges] [--paced]
#include "benchclock.h"
#include "link/analysersession.h"
#include "link/serial/serialportlink.h"
#include "simserver.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Figures {
    double wallMs = 0;
    double cpuMs = 0;
    int done = 0;
};

void print(const char* what, const Figures& f) {
    std::printf("  %-28s %6d exchanges, %8.0f per second, %7.1f us each, %6.1f us processor each\n",
                what, f.done, f.done * 1000.0 / f.wallMs, f.wallMs * 1000.0 / f.done,
                f.cpuMs * 1000.0 / f.done);
}

const double Frequencies[] = {1000, 3600, 7100, 14200, 21200, 28500};

Figures throughModule(const QString& path, int count) {
    Figures f;
    QSerialPort port;
    if (!openAsTheApplication(port, path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path),
                     qPrintable(port.errorString()));
        return f;
    }
    SerialPortLink link(port);
    SilentReporter reporter;
    AnalyserSession analyser(link, reporter);
    for (int i = 0; i < 50; ++i)
        analyser.exchange(Frequencies[i % 6]);
    BenchClock clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        f.done += analyser.exchange(Frequencies[i % 6]).ok();
    f.wallMs = clock.wallMs();
    f.cpuMs = clock.cpuMs();
    return f;
}

Figures bare(const QString& path, int count) {
    Figures f;
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::perror("open");
        return f;
    }
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    cfsetspeed(&raw, B38400);
    tcsetattr(fd, TCSANOW, &raw);
    const auto exchange = [fd](int i) {
        const QByteArray command =
            protocol::wordText(*protocol::frequencyWord(Frequencies[i % 6])).toLatin1();
        if (::write(fd, command.constData(), 8) != 8)
            return false;
        char reply[16];
        int got = 0;
        while (got < 8) {
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 1100) <= 0)
                return false;
            const ssize_t n = ::read(fd, reply + got, sizeof reply - static_cast<size_t>(got));
            if (n <= 0)
                return false;
            got += static_cast<int>(n);
        }
        return got == 8;
    };
    for (int i = 0; i < 50; ++i)
        exchange(i);
    BenchClock clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        f.done += exchange(i);
    f.wallMs = clock.wallMs();
    f.cpuMs = clock.cpuMs();
    ::close(fd);
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int count = 2000;
    QStringList serverArguments;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--paced")
            serverArguments << QStringLiteral("--paced");
        else
            count = std::max(1, QByteArray(argv[i]).toInt());
    }

    SimServer server(serverArguments);
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "cannot start quendral-sim: %s\n", qPrintable(why));
        return 1;
    }
    std::printf("Round trips on %s, replies %s\n", qPrintable(server.devicePath()),
                serverArguments.isEmpty() ? "instant" : "paced as at 38400 baud");
    const Figures analyser = throughModule(server.linkPath(), count);
    const Figures raw = bare(server.linkPath(), count);
    print("Quendral::exchange", analyser);
    print("bare write+poll+read", raw);
    if (analyser.done && raw.done)
        std::printf("  added by the analyser session and the serial layer: %.1f us wall, %.1f us "
                    "processor per exchange\n",
                    (analyser.wallMs / analyser.done - raw.wallMs / raw.done) * 1000,
                    (analyser.cpuMs / analyser.done - raw.cpuMs / raw.done) * 1000);
    return analyser.done == count && raw.done == count ? 0 : 1;
}
