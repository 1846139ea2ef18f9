#pragma once

#include "sweepdetails.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The last sweep as comma-separated values for spreadsheets: UTF-8, a header row, the full stop
// as decimal separator in every locale, one row per point.
QByteArray formatSweepCsv(const std::vector<PointDetails>& points);
// Writes the CSV atomically. Returns an empty text on success, otherwise what went wrong.
QString exportSweepCsv(const QString& path, const std::vector<PointDetails>& points);

// The reflection coefficient and return loss of an SWR. An SWR of 100 (the analyser's "cannot
// tell") or one that is not a number counts as total reflection; SWR 1 has no finite return loss.
double reflectionCoefficient(double swr);
std::optional<double> returnLossDb(double swr);
