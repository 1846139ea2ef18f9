#pragma once

#include "feedline/feedline.h"
#include "ports/startoptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a run of quendral-sweep is asked to do, read from its command line.
struct SweepOptions {
    StartOptions source; // the port, the simulated analyser, or the ports probed
    int startKHz = 1000; // the range, as the window starts with: 1 to 30 MHz
    int endKHz = 30000;
    QString bandName;  // with --band, the band the range was taken from
    float stepMHz = 0; // 0: automatic, span / 1000
    QString stepName = QStringLiteral("auto");
    bool resonances = false;
    bool bands = false; // every band of the region's plan, as the band report measures them
    // With --band, --bands or --track: 1, 2 or 3; nothing: as the window's settings say.
    std::optional<int> region;
    int averaging = 1;       // readings a point: 1, 2, 4 or 8
    QStringList outputs;     // FILE.swp, .csv, .json, or "-" for JSON on standard output
    bool repeated = false;   // --repeat given: every file named with its sweep's time
    int repeat = 1;          // sweeps; 0 for no end
    double everySeconds = 0; // from the start of one sweep to the start of the next
    QString logPath;
    std::optional<double> alarmSwr;
    // --feedline: the line between the analyser and the antenna; nothing when not given.
    std::optional<Feedline> feedline;
    bool quiet = false;
    // --track: Tune follows the resonance in the range, a line of JSON an update.
    bool track = false;
    std::optional<double> targetMHz; // nothing: the middle of the band, as Tune chooses it
    double forSeconds = 0;           // 0: until stopped
};

// The exit statuses, one for each kind of failure.
namespace exitstatus {
constexpr int Ok = 0;
constexpr int BadOption = 2;
constexpr int NoAnalyser = 3;
constexpr int Lost = 4;
constexpr int NotWritten = 5;
constexpr int Alarm = 6;
// Ended by a signal: 128 and the signal's number, as the shell counts it.
constexpr int Signalled = 128;
} // namespace exitstatus

struct SweepCommandLine {
    SweepOptions options;
    int exitCode = -1; // 0 or more: print `output` (to standard output for 0) and end with it
    QString output;
};

// Reads the arguments (the program's name first).
SweepCommandLine parseSweepCommandLine(const QStringList& arguments);

// Sets the range to the band `options.bandName` of the region's plan (1, 2 or 3), its edges
// rounded outward to whole kHz as Sweep > Band does.
void applyBand(SweepOptions& options, int region);

// The kind of an output by its name: "swp", "csv", "json", "-" for standard output, or
// empty for a name the program cannot write.
QString outputKind(const QString& path);
