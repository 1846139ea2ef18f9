#pragma once

#include "sweepdata/sweepdata.h"

#include <optional>
#include <vector>

// What is known of one point beyond its plotted value: the SWR before clipping, and the bridge
// readings where the point was measured rather than loaded from a file.
struct PointDetails {
    double frequencyMHz = 0;
    double swr = 0;
    bool swrClipped = false; // only the clip limit is known, not the true SWR
    std::optional<double> forwardMillivolts;
    std::optional<double> reverseMillivolts;
    // False for a point loaded from a file with a frequency the analyser cannot be tuned to or a
    // value it cannot give: kept in the table as read, left out of the analysis.
    bool usable = true;
    // Measured after a coarser pass to locate one of its dips, among that pass's points.
    bool fine = false;
};

// The details of the last pass, point for point alongside the sweep table.
class SweepDetails {
  public:
    static constexpr double LinearClip = 10;
    static constexpr double LogarithmicClip = 100;

    void clear() { points_.clear(); }
    void replacePoints(std::vector<PointDetails> points) { points_ = std::move(points); }
    void set(int column, const PointDetails& details);
    // The points of a table loaded from a file: the SWR derived from the stored value (the value
    // itself in linear mode, ten to its power in logarithmic mode), marked as clipped where it
    // sits at the clip limit, and as unusable where no analyser could have given it; the
    // readings unknown.
    static SweepDetails fromStored(const SweepData& data, bool linear);

    const std::vector<PointDetails>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

  private:
    std::vector<PointDetails> points_;
};
