#include "headless/sweepprogram.h"

#include "analysis/bandplan.h"
#include "analysis/bandtable.h"
#include "headless/headlesssweep.h"
#include "headless/standarderror.h"
#include "headless/stopsignals.h"
#include "headless/sweepoutputs.h"
#include "headless/trackprogram.h"
#include "link/analysersession.h"
#include "link/linkswitch.h"
#include "link/serial/serialportlink.h"
#include "ports/portconnector.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepdocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSerialPort>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

struct Run {
    const SweepOptions& options;
    AnalyserSession& analyser;
    QString port;
    int status = exitstatus::Ok;
    bool notWritten = false;
    bool alarm = false;
    QSet<QString> written;
    swrscale::Choice scale = swrscale::Choice::DisplayMode; // of the images

    void writeOutputs(const SweepFacts& facts, const SweepDocument& document) {
        // The files first: standard output may be a pipe that is gone.
        QStringList outputs = options.outputs;
        std::stable_partition(outputs.begin(), outputs.end(),
                              [](const QString& path) { return path != QStringLiteral("-"); });
        for (const QString& path : outputs) {
            const QString kind = outputKind(path);
            if (kind == QStringLiteral("-")) {
                // One line a sweep when repeating, each ended by a newline.
                QByteArray json = sweepJson(facts, document.details().points(), document.analysis(),
                                            options.repeated);
                if (!json.endsWith('\n'))
                    json += '\n';
                if (std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()),
                                stdout) != static_cast<std::size_t>(json.size()) ||
                    std::fflush(stdout) != 0) {
                    tellError(QStringLiteral("The JSON could not be written to standard output."));
                    notWritten = true;
                }
                continue;
            }
            const QString name =
                options.repeated ? sweepoutputs::stampedPath(path, facts.started, written) : path;
            written.insert(name);
            const QString error = sweepoutputs::write(name, kind, facts, document, scale);
            if (!error.isEmpty()) {
                tellError(error);
                notWritten = true;
            }
        }
        if (!options.logPath.isEmpty()) {
            const QString error =
                sweepoutputs::appendToLog(options.logPath, facts, document.analysis());
            if (!error.isEmpty()) {
                tellError(error);
                notWritten = true;
            }
        }
    }
};

} // namespace

int runSweepProgram(SweepOptions options, AppSettings& settings) {
    if (!options.bandName.isEmpty() && !options.region)
        applyBand(options, settings.bandPlanRegion());
    // With the bands, the range is theirs, from the lowest edge to the highest.
    std::vector<bandplan::Band> bands;
    if (options.bands) {
        bands = bandplan::bands(
            bandplan::regionFromNumber(options.region.value_or(settings.bandPlanRegion())));
        options.startKHz = static_cast<int>(std::floor(bands.front().lowMHz * 1000));
        options.endKHz = static_cast<int>(std::ceil(bands.back().highMHz * 1000));
    }
    const StopSignals stopSignals;

    LinkSwitch link;
    QSerialPort serialPort;
    std::unique_ptr<SerialPortLink> serialLink;
    std::unique_ptr<SimulatedAnalyser> simulator;
    std::unique_ptr<SimulatedLink> simulatedLink;
    QString portName;
    if (options.source.source == StartOptions::Source::Simulator) {
        simulator = std::make_unique<SimulatedAnalyser>(
            *AntennaModel::fromName(options.source.model), true);
        simulator->setDriftKHzPerSecond(options.source.driftKHzPerSecond);
        simulatedLink =
            std::make_unique<SimulatedLink>(*simulator, SimulatedLink::Options{.paced = true});
        link.setTarget(simulatedLink.get());
        portName = QStringLiteral("simulated ") + options.source.model;
    } else {
        PortConnector connector(serialPort, options.source, settings);
        if (!connector.connect()) {
            tellError(QStringLiteral("no analyser answered on %1.")
                          .arg(connector.portsToTry().isEmpty()
                                   ? QStringLiteral("any serial port")
                                   : connector.portsToTry().join(QStringLiteral(", "))));
            for (const QString& line : connector.failureDetails().split(u'\n'))
                std::fprintf(stderr, "  %s\n", line.toLocal8Bit().constData());
            return exitstatus::NoAnalyser;
        }
        serialLink = std::make_unique<SerialPortLink>(serialPort);
        link.setTarget(serialLink.get());
        portName = connector.portName();
    }

    KeptFailure failure;
    AnalyserSession analyser(link, failure);
    analyser.setPortCaption(portName);
    SweepDocument document;
    HeadlessSweep sweep(analyser, document);
    // Between points: the link's own timers run, and a stop signal ends the sweep there.
    analyser.setEventPump([&sweep] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (StopSignals::caught())
            sweep.stopNow();
    });
    ProgressLine progress(!options.quiet && isatty(STDERR_FILENO));
    if (options.track)
        return runTrack(
            options, bandplan::regionFromNumber(options.region.value_or(settings.bandPlanRegion())),
            sweep, progress, failure);
    int sweepNumber = 0;
    sweep.setProgressListener([&](int done, int total, double secondsLeft) {
        progress.show(sweepoutputs::progressBar(done, total, secondsLeft, sweepNumber,
                                                options.repeat, options.repeated));
    });

    Run run{options, analyser, portName, exitstatus::Ok, false, false, {}};
    run.scale = swrscale::fromKey(settings.swrScale());
    const HeadlessSweep::Request request{options.startKHz,  options.endKHz,     options.stepMHz,
                                         options.averaging, options.resonances, bands,
                                         std::nullopt};
    while (!StopSignals::caught() && (options.repeat == 0 || sweepNumber < options.repeat)) {
        ++sweepNumber;
        const std::int64_t startedMs = analyser.clockMs();
        SweepFacts facts{QDateTime::currentDateTime(),
                         portName,
                         options.startKHz,
                         options.endKHz,
                         options.stepName,
                         0,
                         options.averaging,
                         options.resonances,
                         false,
                         options.bands,
                         {}};
        const HeadlessSweep::Ending ending = sweep.run(request);
        progress.clear();
        facts.stepKHz = sweep.passStepKHz();
        facts.complete = ending == HeadlessSweep::Ending::Complete;
        if (options.bands)
            facts.bandRows =
                bandtable::table(bands, document.details().points(), document.analysis());
        run.writeOutputs(facts, document);
        if (options.alarmSwr &&
            !sweepoutputs::alarmMet(document.details().points(), bands, *options.alarmSwr))
            run.alarm = true;
        if (ending == HeadlessSweep::Ending::Failed) {
            tellError(QStringLiteral("the analyser was lost during the sweep, after %1 points: %2")
                          .arg(document.details().points().size())
                          .arg(failure.text()));
            return exitstatus::Lost;
        }
        if (ending == HeadlessSweep::Ending::Stopped ||
            (options.repeat != 0 && sweepNumber >= options.repeat))
            break;
        // From the start of one sweep to the start of the next, on the link's clock; a stop
        // signal ends the wait.
        const std::int64_t leftMs = static_cast<std::int64_t>(options.everySeconds * 1000) -
                                    (analyser.clockMs() - startedMs);
        if (leftMs > 0)
            analyser.pause(static_cast<int>(leftMs), [] { return StopSignals::caught() != 0; });
    }
    if (run.notWritten)
        return exitstatus::NotWritten;
    if (StopSignals::caught())
        return exitstatus::Signalled + StopSignals::caught();
    if (run.alarm) {
        tellError(options.bands
                      ? QStringLiteral("a band had no point below SWR %1.").arg(*options.alarmSwr)
                      : QStringLiteral("no point was below SWR %1.").arg(*options.alarmSwr));
        return exitstatus::Alarm;
    }
    return exitstatus::Ok;
}
