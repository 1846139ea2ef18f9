/*
 * Holds the printed scale as pairs of SWR and needle position, copies them into the public row
 * arrays and finds the nearest row for an SWR.
 */
#include "diagnostic/metertable.h"

#include <cmath>

namespace {
struct Row {
    double swr;
    int position;
};

// Positions skip 29, 35, 44 and 50: the printed scale has no SWR there.
constexpr Row Rows[] = {
    {1, 27},   {1.1, 28}, {1.2, 30}, {1.3, 31}, {1.4, 32}, {1.5, 33}, {1.6, 34}, {1.7, 36},
    {1.8, 37}, {1.9, 38}, {2.0, 39}, {2.1, 40}, {2.2, 41}, {2.3, 42}, {2.4, 43}, {2.5, 45},
    {2.6, 46}, {2.7, 47}, {2.8, 48}, {2.9, 49}, {3, 51},   {3.2, 52}, {3.5, 53}, {4, 54},
    {4.5, 55}, {5, 56},   {5.6, 57}, {6.3, 58}, {7, 59},   {8, 60},   {9, 61},   {10, 62},
    {12, 63},  {14, 64},  {17, 65},  {20, 66},  {24, 67},  {28, 68},  {33, 69},  {38, 70},
    {45, 71},  {52, 72},  {60, 73},  {70, 74},
};
// needlePosition() searches every row from FirstRow to LastRow; an unfilled one would take part as
// SWR 0 with position 0.
static_assert(std::size(Rows) == MeterTable::LastRow - MeterTable::FirstRow + 1);
} // namespace

void MeterTable::fill() {
    int row = FirstRow;
    for (const Row& r : Rows) {
        rowSwr[row] = r.swr;
        rowPosition[row] = r.position;
        ++row;
    }
}

std::optional<int> MeterTable::needlePosition(double swr) const {
    double best = 99999;
    std::optional<int> position;
    for (int row = FirstRow; row <= LastRow; ++row) {
        // 1.34 is nearest to 1.3 and gives 31, while 100 still gives 74, the last row, 30 away. A
        // NaN is nearer to no row, so the result stays empty.
        const double distance = std::fabs(swr - rowSwr[row]);
        if (distance < best) {
            best = distance;
            position = rowPosition[row];
        }
    }
    return position;
}
