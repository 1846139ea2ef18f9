// Times saving and loading a full sweep table of 65001 points.
#include "files/sweepfile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 15;

void report(const char* what, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s min %7.2f ms   median %7.2f ms   max %7.2f ms\n", what, ms.front(),
                ms[ms.size() / 2], ms.back());
}

} // namespace

int main() {
    SweepData data;
    for (int i = 0; i < SweepData::Columns; ++i) {
        const float frequency = 0.03f + 0.000923f * static_cast<float>(i);
        data[i] = {frequency,
                   static_cast<float>(std::log10(1.0 + 50.0 * std::fabs(std::sin(frequency))))};
    }
    const SweepFileSettings settings{false, " 0", "60"};
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.swp");
    const QByteArray bytes = formatSweepFile(settings, data);
    std::printf("%d points, %lld bytes, %d runs each\n", data.pointCount(),
                static_cast<long long>(bytes.size()), Runs);

    report("format (to bytes)", [&] { formatSweepFile(settings, data); });
    report("save (format, write, sync, rename)", [&] {
        if (!saveSweepFile(path, settings, data).isEmpty())
            std::printf("save failed\n");
    });
    report("parse (from bytes)", [&] { parseSweepFile(bytes); });
    report("load (open, read, parse)", [&] {
        if (!loadSweepFile(path).contents)
            std::printf("load failed\n");
    });
    return 0;
}
