#pragma once

#include "headless/sweepjson.h"
#include "scope/swrscale.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

class SweepDocument;

// The files a sweep is written to, and the log of a run.
namespace sweepoutputs {

// `path` with the sweep's time before its extension, "name-20261217T101500.json"; a count
// follows the time ("-2", "-3") where that name is taken already, in `taken` or on disk.
QString stampedPath(const QString& path, const QDateTime& time, const QSet<QString>& taken);

// Writes the sweep to `path` in the form its kind names ("swp", "csv", "json", "png"): the sweep
// file exactly as the window saves it, the CSV as File > Export CSV writes it, the JSON, or the
// scope as File > Export Image draws it. Every file is written whole or not at all. An empty text
// on success, else what went wrong.
// The image shows the SWR on `scale`, as the window chose it.
QString write(const QString& path, const QString& kind, const SweepFacts& facts,
              const SweepDocument& document,
              swrscale::Choice scale = swrscale::Choice::DisplayMode);

// The scope as File > Export Image draws it, at twice the window's pixel density. Text needs a
// QGuiApplication (the program makes one on its offscreen platform).
constexpr double ImageRatio = 2.0;
QString drawImage(const QString& path, const SweepDocument& document,
                  swrscale::Choice scale = swrscale::Choice::DisplayMode);

// The log of a run, one CSV line a sweep: its time, the lowest SWR and its frequency, each dip's
// minimum (fitted where the fit holds), separated by ";", and whether the sweep was complete.
QByteArray logHeader();
QByteArray logLine(const SweepFacts& facts, const sweepanalysis::Analysis& analysis);
// Appends the line, after the header where the file is new or empty. Empty on success.
QString appendToLog(const QString& path, const SweepFacts& facts,
                    const sweepanalysis::Analysis& analysis);

// True when some point lies below `swr`: anywhere, or where `bands` are given in each of them.
bool alarmMet(const std::vector<PointDetails>& points, const std::vector<bandplan::Band>& bands,
              double swr);

// The progress on a terminal: "sweep 2 of 5  [########--------]  120/351 points  0:07 left";
// without the sweep's number for one sweep, and with "sweep 2" alone for sweeps without end
// (`sweeps` 0).
QString progressBar(int done, int total, double secondsLeft, int sweepNumber, int sweeps,
                    bool repeated);

} // namespace sweepoutputs
