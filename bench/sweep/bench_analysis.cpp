// Times the analysis of a full table of 65,001 noisy points, as it runs after every pass and every
// load: a flank falling below 3:1 across the whole range, a flat curve near 1:1, and five dips.
#include "analysis/sweepanalysis.h"
#include "link/protocol/protocol.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {
std::vector<PointDetails> noisy(const std::function<double(double)>& reflection) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> off(-3, 3);
    std::vector<PointDetails> points;
    for (int k = 0; k < 65001; ++k) {
        const double mhz = 0.03 + k * 0.000923;
        const double forward = std::floor(5000.0 * (800 + off(random)) / 1024);
        const double reverse = std::floor(
            5000.0 *
            std::clamp(static_cast<int>(std::lround(800 * reflection(mhz))) + off(random), 0,
                       1023) /
            1024);
        points.push_back({mhz, protocol::computeSwr(forward, reverse), false, forward, reverse});
    }
    return points;
}

double series(double mhz, double centre, double ohms, double q) {
    const std::complex<double> z(ohms, ohms * q * (mhz / centre - centre / mhz));
    return std::abs((z - 50.0) / (z + 50.0));
}
} // namespace

int main() {
    const struct {
        const char* name;
        std::function<double(double)> reflection;
    } cases[] = {
        {"a flank falling from 3:1 to 1.1:1", [](double mhz) { return 0.5 - 0.45 * mhz / 60; }},
        {"flat near 1:1", [](double) { return 0.01; }},
        {"five dips",
         [](double mhz) {
             double best = 1;
             for (double centre : {3.6, 7.1, 14.2, 21.2, 28.5})
                 best = std::min(best, series(mhz, centre, 60, 12));
             return best;
         }},
    };
    std::printf("analysis of 65,001 points with 3 counts of noise (median of 5):\n");
    for (const auto& c : cases) {
        const std::vector<PointDetails> points = noisy(c.reflection);
        std::vector<double> ms;
        std::size_t dips = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            dips = sweepanalysis::analyse(points).dips.size();
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("  %-36s %8.2f ms, %zu dips\n", c.name, ms[2], dips);
    }
    return 0;
}
