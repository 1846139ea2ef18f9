#pragma once

#include <array>
#include <optional>

// The rows that pair an SWR with the needle position pointing at it on the meter face. The
// positions follow the printed, strongly non-linear scale, so the needle moves in the steps of
// these rows and never stands between two of them.
class MeterTable {
  public:
    static constexpr int FirstRow = 1;
    static constexpr int LastRow = 44;

    MeterTable() { fill(); }

    // Writes rows 1 to 44; row 0 and the rows past 44 stay empty.
    void fill();
    // The position of the row whose SWR is nearest; of two equally near rows the first wins.
    // Nothing when no row is nearer than 99999.
    std::optional<int> needlePosition(double swr) const;

    // Each row's SWR and the needle position it stands for.
    std::array<double, 101> rowSwr{};
    std::array<int, 101> rowPosition{};
};
