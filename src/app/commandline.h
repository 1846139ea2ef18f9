#pragma once

#include "ports/startoptions.h"

#include <QString>
#include <QStringList>

struct CommandLineOutcome {
    StartOptions options;
    int exitCode = -1; // 0 or more: print `output` and end with this status
    QString output;
};

CommandLineOutcome parseCommandLine(const QStringList& arguments);

// Makes the file and a port given as a relative path absolute against `startFolder`, so that
// they still name the same things after the program has changed its working folder. A port
// given as a bare name (ttyUSB0) is left for the serial port to look up.
void resolveAgainstStartFolder(StartOptions& options, const QString& startFolder = QString());
