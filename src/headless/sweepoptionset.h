#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

// The options quendral-sweep takes, each declared with its help on one parser, in the order
// --help lists them.
struct SweepOptionSet {
    SweepOptionSet();
    SweepOptionSet(const SweepOptionSet&) = delete;
    SweepOptionSet& operator=(const SweepOptionSet&) = delete;

    // What --help prints: the options, then the exit statuses.
    QString helpText() const;

    QCommandLineParser parser;
    const QCommandLineOption help;
    const QCommandLineOption version;
    // Where the analyser is. --simulate is listed for the help; its model may be left out, so it
    // is taken out of the arguments before they are parsed.
    const QCommandLineOption port;
    const QCommandLineOption simulate;
    const QCommandLineOption drift;
    // The range and how it is measured.
    const QCommandLineOption range;
    const QCommandLineOption band;
    const QCommandLineOption region;
    const QCommandLineOption step;
    const QCommandLineOption resonances;
    const QCommandLineOption bands;
    const QCommandLineOption averaging;
    // What is written.
    const QCommandLineOption out;
    // Sweeps again and again, and what is kept of each.
    const QCommandLineOption repeat;
    const QCommandLineOption every;
    const QCommandLineOption log;
    const QCommandLineOption alarm;
    // The line between the analyser and the antenna.
    const QCommandLineOption feedline;
    // Follows the resonance instead of sweeping.
    const QCommandLineOption track;
    const QCommandLineOption target;
    const QCommandLineOption forSeconds;
    const QCommandLineOption quiet;
};
