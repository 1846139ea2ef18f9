#include "app/imageexport.h"

#include "link/analysersession.h"
#include "link/failurereporter.h"
#include "link/linkswitch.h"
#include "mainwindow/exportcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepfilecommands.h"
#include "settings/appsettings.h"

#include <QTemporaryDir>

#include <cstdio>

int exportImageOfFile(const QString& sweepFile, const QString& pngPath) {
    // Settings of its own: drawing a file changes nothing the user's program remembers.
    QTemporaryDir settingsFolder;
    AppSettings settings(settingsFolder.filePath(QStringLiteral("quendral.ini")));
    LinkSwitch noAnalyser;
    SilentReporter reporter;
    AnalyserSession analyser(noAnalyser, reporter);
    SweepDocument document;
    MainWindow mainWindow(analyser, settings, document);
    bool failed = false;
    const auto tell = [&failed](const QString& text) {
        std::fprintf(stderr, "quendral: %s\n", qPrintable(text));
        failed = true;
    };
    SweepFileCommands files(
        document,
        {[](bool, const QString&) { return QString(); }, [](const QString&) { return false; },
         [&](const QString& text, const QString& details, bool) {
             tell(details.isEmpty() ? text : text + QStringLiteral(": ") + details);
         }});
    mainWindow.attach(files);
    files.loadFrom(sweepFile);
    if (failed)
        return 1;
    // The heading names the sweep's range only: the file it came from may be a passing one.
    document.forgetFileName();
    mainWindow.scopeView().drawGraticule(true);
    mainWindow.scopeView().plotDocument();
    ExportCommands exports(
        document, mainWindow.scope(),
        {[&](const QString&, const QString&, const QString&) { return pngPath; }, tell});
    exports.exportImage();
    return failed ? 1 : 0;
}
