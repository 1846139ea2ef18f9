// Times the File menu's load of a full 65001-point sweep file into the main window: reading,
// selecting the settings, drawing the graticule and plotting every point.
#include "files/sweepfile.h"
#include "link/analysersession.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/sweepfilecommands.h"
#include "settings/appsettings.h"
#include "sim/simulatedlink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SweepData data;
    for (int i = 0; i < SweepData::Columns; ++i) {
        const float frequency = 0.03f + 0.000923f * static_cast<float>(i);
        data[i] = {frequency,
                   static_cast<float>(std::log10(1.0 + 50.0 * std::fabs(std::sin(frequency))))};
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.swp");
    if (!saveSweepFile(path, {false, " 0", "60"}, data).isEmpty())
        return 1;

    SimulatedAnalyser simulator;
    SimulatedLink link(simulator);
    SilentReporter reporter;
    AnalyserSession analyser(link, reporter);
    // Settings of its own: the range of the file it loads is not the user's to remember.
    QTemporaryDir settingsFolder;
    AppSettings settings(settingsFolder.filePath(QStringLiteral("quendral.ini")));
    SweepDocument document;
    MainWindow mainWindow(analyser, settings, document);
    mainWindow.show();
    SweepFileCommands commands(document, {[&](bool, const QString&) { return path; },
                                          [](const QString&) { return true; },
                                          [](const QString& text, const QString&, bool) {
                                              std::fprintf(stderr, "%s\n", qPrintable(text));
                                          }});
    std::vector<double> ms;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        commands.load();
        QApplication::processEvents(); // the screen catches up
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("load and plot %d points: min %7.2f ms   median %7.2f ms   max %7.2f ms\n",
                mainWindow.document().table().pointCount(), ms.front(), ms[ms.size() / 2],
                ms.back());
    return 0;
}
