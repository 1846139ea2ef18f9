// The largest sweep pass, 0.03 to 60 MHz in 1 kHz steps (59,971 points), from the main window's
// Start button with the real engine and scope on the offscreen platform, against:
//   simulated  the simulated analyser in this process, replying at once: our own cost alone;
//   pty        quendral-sim on a pseudo-terminal, replying at once: our cost plus the line's;
//   paced      quendral-sim --paced, taking the time 38400 baud takes: the pass against the
//              time its exchanges take on the line (about 250 s for the whole pass).
// Usage: bench_sweep [--points N] [--paced] [--only simulated|pty|paced] [--linear] [--breakdown]
// --points N sweeps from 0 to the first whole MHz that gives at least N points; --breakdown also
// counts the processor time spent in the link and in the event pump, at a small cost of its own.
#include "benchclock.h"
#include "link/analysersession.h"
#include "link/serial/serialportlink.h"
#include "mainwindow/mainwindow.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"
#include "simserver.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <time.h>

#include <sys/resource.h>

namespace {

constexpr double CharactersPerExchange = 16;
constexpr double CharacterSeconds = 10.0 / 38400;

double threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The link with the processor time spent in it counted, and the number of waits.
class TimedLink final : public AnalyserLink {
  public:
    explicit TimedLink(AnalyserLink& inner) : inner_(inner) {}
    bool isOpen() const override { return inner_.isOpen(); }
    bool write(const QByteArray& bytes) override {
        const double t0 = threadCpuNs();
        const bool ok = inner_.write(bytes);
        cpuNs += threadCpuNs() - t0;
        return ok;
    }
    QByteArray takeAvailable() override {
        const double t0 = threadCpuNs();
        QByteArray bytes = inner_.takeAvailable();
        cpuNs += threadCpuNs() - t0;
        return bytes;
    }
    WaitResult waitForMore(int msecs) override {
        const double t0 = threadCpuNs();
        const WaitResult result = inner_.waitForMore(msecs);
        cpuNs += threadCpuNs() - t0;
        ++waits;
        return result;
    }
    QString failureText() const override { return inner_.failureText(); }

    double cpuNs = 0;
    long waits = 0;

  private:
    AnalyserLink& inner_;
};

double cpuMs(int which) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& t = which == 0 ? usage.ru_utime : usage.ru_stime;
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

struct Figures {
    int points = 0;
    double linkCpuMs = 0;   // in the link's calls: writing, taking, waiting
    double eventsCpuMs = 0; // in the event pump after each point (painting included)
    long waits = 0;
    double wallMs = 0;
    double cpuMs = 0;
    double userMs = 0;
    double systemMs = 0;
    QStringList messages;
};

class CountingReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

// One pass from the Start button over 0 to `endMHz` in 1 kHz steps.
bool breakdown =
    false; // count the processor time in the link and in the event pump (costs a little)

Figures sweep(AnalyserLink& rawLink, int endMHz, bool linear) {
    CountingReporter reporter;
    TimedLink timed(rawLink);
    AnalyserLink& link = breakdown ? static_cast<AnalyserLink&>(timed) : rawLink;
    AnalyserSession analyser(link, reporter);
    double eventsNs = 0;
    if (breakdown)
        analyser.setEventPump([&eventsNs] {
            const double t0 = threadCpuNs();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            eventsNs += threadCpuNs() - t0;
        });
    // Settings of its own: the set-up it chooses is not the user's to remember.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow form(analyser, settings, document);
    form.show();
    QApplication::processEvents();
    auto* combo1 = form.findChild<QComboBox*>(QStringLiteral("StartList"));
    auto* combo2 = form.findChild<QComboBox*>(QStringLiteral("EndList"));
    combo1->setCurrentIndex(combo1->findText(QStringLiteral(" 0")));
    combo2->setCurrentIndex(combo2->findText(QString::number(endMHz).rightJustified(2, u' ')));
    form.findChild<QRadioButton*>(QStringLiteral("StepOption_1"))->click();
    form.findChild<QRadioButton*>(linear ? QStringLiteral("DisplayOption_0")
                                         : QStringLiteral("DisplayOption_1"))
        ->click();
    QApplication::processEvents();
    timed.cpuNs = 0;
    timed.waits = 0;
    eventsNs = 0;

    Figures f;
    BenchClock clock;
    const double user0 = cpuMs(0);
    const double system0 = cpuMs(1);
    clock.start();
    form.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    f.wallMs = clock.wallMs();
    f.cpuMs = clock.cpuMs();
    f.userMs = cpuMs(0) - user0;
    f.systemMs = cpuMs(1) - system0;
    f.points = form.document().table().pointCount();
    f.linkCpuMs = timed.cpuNs / 1e6;
    f.eventsCpuMs = eventsNs / 1e6;
    f.waits = timed.waits;
    f.messages = reporter.messages;
    return f;
}

void print(const char* what, const Figures& f, bool paced) {
    if (!f.messages.isEmpty())
        std::printf("  %s: the sweep reported: %s\n", what,
                    qPrintable(f.messages.join(QStringLiteral("; "))));
    const int exchanges = f.points + 1;
    std::printf("  %-10s %6d points in %8.3f s: %8.0f points/s, %7.1f us a point; our processor "
                "%6.1f us a point "
                "(user %5.1f, system %5.1f)\n",
                what, f.points, f.wallMs / 1e3, f.points * 1e3 / f.wallMs,
                f.wallMs * 1e3 / f.points, f.cpuMs * 1e3 / f.points, f.userMs * 1e3 / f.points,
                f.systemMs * 1e3 / f.points);
    if (breakdown)
        std::printf("  %-10s of which: in the link %.1f us (%.1f waits a point), in the event pump "
                    "%.1f us, the rest "
                    "(engine, decoding, drawing) %.1f us\n",
                    "", f.linkCpuMs * 1e3 / f.points, double(f.waits) / f.points,
                    f.eventsCpuMs * 1e3 / f.points,
                    (f.cpuMs - f.linkCpuMs - f.eventsCpuMs) * 1e3 / f.points);
    const double lineMs = exchanges * CharactersPerExchange * CharacterSeconds * 1e3;
    std::printf("  %-10s our processor per point is %.2f %% of an exchange's %.3f ms on the line\n",
                "", 100.0 * f.cpuMs / f.points / (CharactersPerExchange * CharacterSeconds * 1e3),
                CharactersPerExchange * CharacterSeconds * 1e3);
    if (paced)
        std::printf("  %-10s pass %.3f s / line time %.3f s (%d exchanges x 16 characters x 10 "
                    "bits / 38400 baud) "
                    "= %.4f; beyond the line: %.1f us an exchange\n",
                    "", f.wallMs / 1e3, lineMs / 1e3, exchanges, f.wallMs / lineMs,
                    (f.wallMs - lineMs) * 1e3 / exchanges);
}

Figures overPty(const QStringList& serverArguments, int endMHz, bool linear) {
    SimServer server(serverArguments);
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "quendral-sim did not start: %s\n", qPrintable(why));
        return {};
    }
    QSerialPort port;
    if (!openAsTheApplication(port, server.linkPath())) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(server.linkPath()),
                     qPrintable(port.errorString()));
        return {};
    }
    SerialPortLink link(port);
    return sweep(link, endMHz, linear);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int points = 59971;
    bool paced = false;
    bool linear = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--points") && i + 1 < argc)
            points = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--paced"))
            paced = true;
        else if (!std::strcmp(argv[i], "--breakdown"))
            breakdown = true;
        else if (!std::strcmp(argv[i], "--linear"))
            linear = true;
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--points N] [--paced] [--only simulated|pty|paced] [--linear] "
                         "[--breakdown]\n",
                         argv[0]);
            return 2;
        }
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // From 0.03 MHz in 1 kHz steps a pass to E MHz has E x 1000 - 29 points.
    const int endMHz = std::clamp(static_cast<int>(std::ceil((points + 29) / 1000.0)), 1, 60);
    std::printf("sweep 0 to %d MHz in 1 kHz steps, %s display, on the %s platform\n", endMHz,
                linear ? "linear" : "logarithmic", qPrintable(QApplication::platformName()));

    // Without --only: the two instant runs, and the paced one when --paced asks for it.
    const auto wanted = [&](const char* name) {
        return only.empty() ? std::strcmp(name, "paced") != 0 || paced : only == name;
    };
    if (wanted("simulated")) {
        SimulatedAnalyser simulator;
        SimulatedLink link(simulator);
        print("simulated", sweep(link, endMHz, linear), false);
    }
    if (wanted("pty"))
        print("pty", overPty({}, endMHz, linear), false);
    if (wanted("paced"))
        print("paced", overPty({QStringLiteral("--paced")}, endMHz, linear), true);
    return 0;
}
