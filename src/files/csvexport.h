#pragma once

#include "sweepdata/sweepdetails.h"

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
//
// The SWR, return loss, |Γ| and reflected power are those of the readout line
// (pointvalues::of()): the SWR as measured, not clipped. An empty cell stands for an infinite
// value: the SWR where the forward and reverse readings are equal, the return loss at SWR 1.
// swr_clipped is 1 where the value the table holds for the point in the display mode `linear`
// is not that SWR (clipped to 10 or 100, or only the limit known from a file).
QByteArray formatSweepCsv(const std::vector<PointDetails>& points, bool linear,
                          const std::vector<CsvMarker>& markers = {});
// Writes the CSV atomically. Returns an empty text on success, otherwise what went wrong.
QString exportSweepCsv(const QString& path, const std::vector<PointDetails>& points, bool linear,
                       const std::vector<CsvMarker>& markers = {});
