#pragma once

#include "sweepdata/sweepdetails.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One marker: its number (1 for M1) and the frequency of the measured point it stands on.
struct Marker {
    int number = 1;
    double frequencyMHz = 0;
    bool operator==(const Marker&) const = default;
};

// The markers on a sweep, M1 to M4, each on a measured point; one of them is selected for the
// keys. They keep their frequencies when the points are measured again.
class MarkerSet {
  public:
    static constexpr int Most = 4;

    // Oldest first.
    const std::vector<Marker>& markers() const { return markers_; }
    std::optional<int> selected() const { return selected_; }
    bool empty() const { return markers_.empty(); }

    // A marker on the point nearest `frequencyMHz` (points in ascending frequency), selected: the
    // lowest free number, or where all four are placed, the oldest one's. Its number, or nothing
    // when there is no point.
    std::optional<int> place(const std::vector<PointDetails>& points, double frequencyMHz);
    // The marker within `toleranceMHz` of `frequencyMHz`, the nearest one where several are.
    std::optional<int> near(double frequencyMHz, double toleranceMHz) const;
    bool remove(int number);
    // The selected marker moved `by` points up or down, or to the first or last point.
    bool move(const std::vector<PointDetails>& points, int by);
    bool moveToEnd(const std::vector<PointDetails>& points, bool last);
    void clear();
    // Markers outside a new range are dropped.
    void keepWithin(double startMHz, double endMHz);

    // The index of the point a marker stands on: the nearest to its frequency.
    static std::optional<std::size_t> pointOf(const std::vector<PointDetails>& points,
                                              const Marker& marker);
    // The same, only where that point is on the marker's frequency: measured there (again).
    static std::optional<std::size_t> measuredPointOf(const std::vector<PointDetails>& points,
                                                      const Marker& marker);

  private:
    const Marker* find(int number) const;
    std::vector<Marker> markers_;
    std::optional<int> selected_;
};

// The marker table under the readout line: a line a marker with what its point reads, and the
// difference between the two where there are exactly two.
namespace markertext {
// "M1   14.215 MHz   SWR 1.23   RL 19.7 dB   |Γ| 0.103   reflected 1.1 %"
QString line(const Marker& marker, const std::vector<PointDetails>& points);
// "M2 − M1   +125 kHz   SWR +0.45", later marker less earlier one by number.
QString difference(const Marker& first, const Marker& second,
                   const std::vector<PointDetails>& points);
QStringList table(const MarkerSet& markers, const std::vector<PointDetails>& points);
} // namespace markertext
