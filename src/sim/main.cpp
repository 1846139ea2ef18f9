// quendral-sim: the simulated analyser on a pseudo-terminal, for trying the program and its
// serial code without the hardware.
#include "sim/antennamodel.h"
#include "sim/ptyserver.h"
#include "sim/simulatedanalyser.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Parses a whole number of at least `minimum` from option `name`; reports and exits otherwise.
int numberOption(const QCommandLineParser& parser, const QString& name, int fallback, int minimum) {
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < minimum) {
        std::fprintf(stderr, "quendral-sim: --%s wants a whole number of at least %d\n",
                     qPrintable(name), minimum);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quendral-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the simulated antenna analyser on a pseudo-terminal and prints the "
                       "device's path."));
    parser.addHelpOption();
    const auto opt = [&](const char* name, const char* help, const char* value = nullptr) {
        QCommandLineOption option(QString::fromLatin1(name), QString::fromLatin1(help));
        if (value)
            option.setValueName(QString::fromLatin1(value));
        parser.addOption(option);
    };
    opt("link", "Also make a symbolic link PATH to the device (removed at exit).", "PATH");
    opt("model", "The load: dipole (default), dummy, open or multiband.", "NAME");
    opt("noise", "Add a little noise to the readings: each one count off either way at most.");
    opt("noise-counts", "With --noise, each reading up to N counts off either way (default 1).",
        "N");
    opt("seed", "Seed of the noise (default 1).", "N");
    opt("drift",
        "Move the resonances to and fro over 200 kHz at this rate, as an antenna being adjusted "
        "does.",
        "KHZ_PER_S");
    opt("paced", "Take the time the line takes at 38400 baud.");
    opt("delay", "Extra delay before every reply.", "MS");
    opt("silent", "Never answer.");
    opt("silent-after", "Answer N commands, then fall silent.", "N");
    opt("pieces", "Send every reply in pieces, a few milliseconds apart.");
    opt("reply-length", "Send replies of N characters (7 or 9 to test the length check).", "N");
    opt("late-once", "Send the first reply 1.2 seconds late.");
    opt("late-at", "Send the reply to command N (from 1) 1.2 seconds late.", "N");
    opt("bad-char", "Put a character that is not hexadecimal into every reply.");
    opt("echo", "Send every command back instead of readings.");
    opt("vanish-after", "Answer N commands, then disappear as an unplugged device does.", "N");
    opt("babble",
        "After the first reply, send characters without end and answer nothing more (at the line's "
        "rate with --paced, else as fast as the line takes them).");
    opt("log", "Write every command received to FILE, one a line.", "FILE");
    parser.process(app);

    const QString modelName = parser.isSet(QStringLiteral("model"))
                                  ? parser.value(QStringLiteral("model"))
                                  : QStringLiteral("dipole");
    const auto model = AntennaModel::fromName(modelName);
    if (!model) {
        std::fprintf(stderr, "quendral-sim: unknown model %s (%s)\n", qPrintable(modelName),
                     qPrintable(AntennaModel::names().join(QStringLiteral(", "))));
        return 2;
    }
    const auto seed =
        static_cast<std::uint32_t>(numberOption(parser, QStringLiteral("seed"), 1, 0));
    SimulatedAnalyser analyser(*model, parser.isSet(QStringLiteral("noise")), seed);
    analyser.setNoiseCounts(
        std::min(numberOption(parser, QStringLiteral("noise-counts"), 1, 0), 1023));

    if (parser.isSet(QStringLiteral("drift"))) {
        bool ok = false;
        const double drift = parser.value(QStringLiteral("drift")).toDouble(&ok);
        if (!ok || !(drift >= 0 && drift <= 10000)) {
            std::fprintf(stderr, "quendral-sim: --drift takes a rate in kHz a second from 0 to "
                                 "10000\n");
            return 2;
        }
        analyser.setDriftKHzPerSecond(drift);
    }

    SimulatedAnalyser::Faults faults;
    faults.silent = parser.isSet(QStringLiteral("silent"));
    faults.silentAfter = numberOption(parser, QStringLiteral("silent-after"), -1, 0);
    faults.replyLength = numberOption(parser, QStringLiteral("reply-length"), 8, 1);
    faults.badCharacter = parser.isSet(QStringLiteral("bad-char"));
    faults.echo = parser.isSet(QStringLiteral("echo"));
    analyser.setFaults(faults);

    PtyServer::Timing timing;
    timing.paced = parser.isSet(QStringLiteral("paced"));
    timing.delayMs = numberOption(parser, QStringLiteral("delay"), 0, 0);
    timing.pieces = parser.isSet(QStringLiteral("pieces"));
    timing.lateAt = parser.isSet(QStringLiteral("late-once"))
                        ? 1
                        : numberOption(parser, QStringLiteral("late-at"), 0, 1);
    timing.vanishAfter = numberOption(parser, QStringLiteral("vanish-after"), -1, 0);
    timing.babble = parser.isSet(QStringLiteral("babble"));

    // The stop signals are let through only while the server waits, so none is lost.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &action, nullptr);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGHUP);

    PtyServer server(analyser, timing);
    const bool ready = server.open() &&
                       (!parser.isSet(QStringLiteral("link")) ||
                        server.makeLink(parser.value(QStringLiteral("link")))) &&
                       (!parser.isSet(QStringLiteral("log")) ||
                        server.setLog(parser.value(QStringLiteral("log"))));
    if (!ready) {
        std::fprintf(stderr, "quendral-sim: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    std::printf("%s\n", qPrintable(server.devicePath()));
    std::fflush(stdout);

    if (!server.run(stopRequested, waitMask)) {
        std::fprintf(stderr, "quendral-sim: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    return 0;
}
