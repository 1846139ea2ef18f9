// The band report of the multiband antenna, after F7 over the IARU Region 1 plan.
#include "link/analysersession.h"
#include "mainwindow/bandreportwindow.h"
#include "mainwindow/mainwindow.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "sim/simulatedlink.h"
#include "ui/texts/displaytexts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

bool shots::bandReport(const QDir& out) {
    SimulatedAnalyser multiband{AntennaModel{AntennaModel::Kind::Multiband}, true};
    SimulatedLink link{multiband};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    analyser.setPortCaption(QStringLiteral(" - Port COM1 Active"));
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("quendral.ini"))};
    SweepDocument document;
    MainWindow mainWindow{analyser, settings, document};
    mainWindow.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) +
                              analyser.portCaption());
    mainWindow.show();
    mainWindow.bandReport();
    BandReportWindow window(document, settings);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::processEvents();
    bool ok = window.grab().save(out.filePath(QStringLiteral("band-report.png")));
    ok = mainWindow.grab().save(out.filePath(QStringLiteral("band-report-sweep.png"))) && ok;
    return ok;
}
