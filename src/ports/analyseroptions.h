#pragma once

#include "ports/startoptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// --simulate as it was given. Its value may be left out, which QCommandLineParser cannot read, so
// it is taken out of the arguments before they are parsed.
struct SimulateOption {
    bool given = false;
    std::optional<QString> model; // what followed "--simulate=", even nothing
};

struct SimulateSplit {
    QStringList rest; // the arguments without --simulate, for QCommandLineParser
    SimulateOption simulate;
};

// Takes --simulate, -simulate and --simulate=MODEL out of `arguments` (the program's name first).
SimulateSplit takeSimulateOption(const QStringList& arguments);

// Where the analyser is, as --port and --simulate ask: the same rules and the same messages in
// both programs.
struct AnalyserPlace {
    StartOptions::Source source = StartOptions::Source::ProbePorts;
    QString port;  // with OnePort, as given
    QString model; // with Simulator, in lower case
    double driftKHzPerSecond = 0;
    QString error; // not empty: the command line cannot be used, and this sentence says why
};

// Reads every value given to --port (QCommandLineParser::values), --simulate and --drift.
AnalyserPlace readAnalyserPlace(const QStringList& ports, const SimulateOption& simulate,
                                const QStringList& drifts = {});
// The help of --drift, the same in both programs.
QString driftHelp();
// The highest rate --drift takes, in kHz a second.
constexpr double MaxDriftKHzPerSecond = 10000;

// Sets the source, port and model of `options` as `place` has them.
void applyAnalyserPlace(const AnalyserPlace& place, StartOptions& options);
