#pragma once

#include "analysis/bandtable.h"
#include "analysis/sweepanalysis.h"
#include "sweepdata/sweepdetails.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// What is known of one sweep beyond its points: when and where it was measured, and how.
struct SweepFacts {
    QDateTime started;
    QString port; // the device path, or "simulated dipole"
    int startKHz = 0;
    int endKHz = 0;
    QString stepName;   // "auto", "1k", ...
    double stepKHz = 0; // the step of the pass (of the coarse pass with resonances)
    int averaging = 1;
    bool resonances = false;
    bool complete = false; // false: lost or stopped midway
    bool bands = false;    // the band plan's bands measured, and their table below
    std::vector<bandtable::Row> bandRows;
};

// The sweep as a JSON document: its facts, every point (frequency_mhz, forward_mv, reverse_mv,
// swr), the lowest SWR and the dips as the analysis gives them, and with the bands their table.
// Indented, or on one line.
QByteArray sweepJson(const SweepFacts& facts, const std::vector<PointDetails>& points,
                     const sweepanalysis::Analysis& analysis, bool oneLine = false);

// The time as the JSON and the log write it: ISO 8601 with its offset from UTC.
QString isoTime(const QDateTime& time);
