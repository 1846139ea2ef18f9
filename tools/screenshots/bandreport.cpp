// The band report of the multiband antenna, after F7 over the IARU Region 1 plan.
#include "appsettings.h"
#include "bandreportwindow.h"
#include "displaytexts.h"
#include "mainwindow.h"
#include "quendral.h"
#include "shots.h"
#include "simulatedlink.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

bool shots::bandReport(const QDir& out) {
    SimulatedAnalyser multiband{AntennaModel{AntennaModel::Kind::Multiband}, true};
    SimulatedLink link{multiband};
    SilentReporter reporter;
    Quendral module{link, reporter};
    module.setPortCaption(QStringLiteral(" - Port COM1 Active"));
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("quendral.ini"))};
    SweepDocument document;
    MainWindow mainWindow{module, settings, document};
    mainWindow.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) + module.portCaption());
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
