// Times a full redraw of the scope from data, as a resize or a zoom makes it: graticule, four
// references, 65,001 points, dips and four markers, at 1024 x 768 and at 2560 x 1440.
#include "link/analysersession.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
double medianMs(const std::function<void()>& redraw) {
    std::vector<double> ms;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        redraw();
        QApplication::processEvents(); // the screen catches up
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SweepData data;
    std::vector<std::vector<PointDetails>> references(4);
    for (int i = 0; i < SweepData::Columns; ++i) {
        const float frequency = 0.03f + 0.000923f * static_cast<float>(i);
        const double swr = 1.0 + 50.0 * std::fabs(std::sin(frequency));
        data[i] = {frequency, static_cast<float>(std::log10(std::min(swr, 100.0)))};
        for (std::size_t r = 0; r < references.size(); ++r) {
            PointDetails p;
            p.frequencyMHz = frequency;
            p.swr =
                1.0 + 40.0 * std::fabs(std::sin(frequency * (1.1 + 0.1 * static_cast<double>(r))));
            references[r].push_back(p);
        }
    }

    SimulatedAnalyser simulator;
    SimulatedLink link(simulator);
    SilentReporter reporter;
    AnalyserSession analyser(link, reporter);
    // Settings of its own: the set-up it chooses is not the user's to remember.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow mainWindow(analyser, settings, document);
    mainWindow.show();
    document.load(data, {false, QStringLiteral(" 0"), QStringLiteral("60"), 0, false}, false);
    for (std::size_t r = 0; r < references.size(); ++r)
        document.addReference(QStringLiteral("reference %1").arg(r + 1), references[r]);
    for (double mhz : {3.1, 9.4, 15.7, 22.0})
        document.placeMarker(mhz);
    QApplication::processEvents();

    std::printf("full redraw of the scope, %d points, 4 references, 4 markers (median of 11):\n",
                mainWindow.document().table().pointCount());
    for (const QSize size : {QSize(1024, 768), QSize(2560, 1440)}) {
        mainWindow.resize(size);
        QApplication::processEvents();
        bool wider = false;
        const double resize = medianMs([&] {
            wider = !wider;
            mainWindow.resize(size + QSize(wider ? 1 : 0, 0));
        });
        bool in = false;
        const double zoom = medianMs([&] {
            in = !in;
            mainWindow.scopeView().zoom(30, in ? 1 : -1);
        });
        std::printf("  %4d x %4d: on resize %7.2f ms   on wheel zoom %7.2f ms\n", size.width(),
                    size.height(), resize, zoom);
    }
    return 0;
}
