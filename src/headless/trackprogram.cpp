#include "headless/trackprogram.h"

#include "headless/headlesssweep.h"
#include "headless/standarderror.h"
#include "headless/stopsignals.h"
#include "headless/sweepoutputs.h"
#include "headless/trackline.h"

#include <QDateTime>

#include <cstdio>

int runTrack(const SweepOptions& options, bandplan::Region region, HeadlessSweep& sweep,
             ProgressLine& progress, const KeptFailure& failure) {
    // The progress bar stands only while Find Resonances looks for the dip: once the lines come,
    // they are all there is to read.
    bool updated = false;
    bool notWritten = false;
    sweep.setProgressListener([&](int done, int total, double secondsLeft) {
        if (!updated)
            progress.show(QStringLiteral("Find Resonances  ") +
                          sweepoutputs::progressBar(done, total, secondsLeft, 1, 1, false));
    });
    sweep.setTuneListener([&](const TuneUpdate& update) {
        if (!updated) {
            updated = true;
            progress.clear();
        }
        // Flushed at once: a reader on a pipe has the line as soon as the update is done. A
        // reader that has gone ends the run: nobody is left to read what it finds.
        const QByteArray line = trackLine(update, QDateTime::currentDateTimeUtc());
        if (std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout) !=
                static_cast<std::size_t>(line.size()) ||
            std::fflush(stdout) != 0) {
            if (!notWritten)
                tellError(QStringLiteral("the lines could not be written to standard output."));
            notWritten = true;
            sweep.stopNow();
        }
    });

    HeadlessSweep::Request request;
    request.startKHz = options.startKHz;
    request.endKHz = options.endKHz;
    request.averaging = options.averaging;
    request.track = HeadlessSweep::Request::Track{options.targetMHz, region, options.forSeconds};
    const HeadlessSweep::Ending ending = sweep.run(request);
    progress.clear();
    if (ending == HeadlessSweep::Ending::Failed) {
        tellError(QStringLiteral("the analyser was lost while following the resonance: %1")
                      .arg(failure.text()));
        return exitstatus::Lost;
    }
    if (notWritten)
        return exitstatus::NotWritten;
    if (StopSignals::caught())
        return exitstatus::Signalled + StopSignals::caught();
    return exitstatus::Ok;
}
