#pragma once

#include "sweepdetails.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A marker's row: its number and the point it stands on.
struct CsvMarker {
    int number;
    PointDetails point;
};

// The last sweep as comma-separated values for spreadsheets: UTF-8, a header row, the full stop
// as decimal separator in every locale, one row per point. Where there are markers, a second
// table follows after an empty line, with its own header row and one row a marker.
QByteArray formatSweepCsv(const std::vector<PointDetails>& points, const std::vector<CsvMarker>& markers = {});
// Writes the CSV atomically. Returns an empty text on success, otherwise what went wrong.
QString exportSweepCsv(const QString& path, const std::vector<PointDetails>& points,
                       const std::vector<CsvMarker>& markers = {});

// The reflection coefficient and return loss of an SWR. An SWR of 100 (the analyser's "cannot
// tell") or one that is not a number counts as total reflection; SWR 1 has no finite return loss.
double reflectionCoefficient(double swr);
std::optional<double> returnLossDb(double swr);
