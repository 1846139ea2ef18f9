#pragma once

#include <cstddef>
#include <vector>

// One measured point: its frequency and the value plotted for it (the SWR clipped to 10 in
// linear mode, the base-10 logarithm of the SWR clipped to 100 in logarithmic mode).
struct SweepPoint {
    float frequencyMHz = 0;
    float value = 0;
};

// The sweep table: columns 0 to 65000, filled from 0 upward; the first column whose frequency is
// 0 ends the data.
class SweepData {
  public:
    static constexpr int LastColumn = 65000;
    static constexpr int Columns = LastColumn + 1;

    SweepData() : points_(Columns) {}

    SweepPoint& operator[](int column) { return points_[static_cast<std::size_t>(column)]; }
    const SweepPoint& operator[](int column) const {
        return points_[static_cast<std::size_t>(column)];
    }

    // The number of columns before the first one whose frequency is 0.
    int pointCount() const {
        int n = 0;
        while (n < Columns && points_[static_cast<std::size_t>(n)].frequencyMHz != 0)
            ++n;
        return n;
    }

  private:
    std::vector<SweepPoint> points_;
};
