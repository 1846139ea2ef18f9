#pragma once

#include <QString>

// Where the analyser is to be found, as the command line asks. Without a choice the program
// probes the serial ports.
struct StartOptions {
    enum class Source { ProbePorts, OnePort, Simulator };
    Source source = Source::ProbePorts;
    QString port;                             // with OnePort
    QString model = QStringLiteral("dipole"); // with Simulator
    double driftKHzPerSecond = 0;             // with Simulator: the resonance moving to and fro
    QString file;                             // a sweep file to load once started, or empty
    QString exportImage; // with a file: draw the file's sweep into this PNG, show nothing, and end
};
