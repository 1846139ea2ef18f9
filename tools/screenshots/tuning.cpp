// A 20 m sweep of the dipole with two markers, the same sweep on the 1 to 2 SWR scale, and a dip of
// the multiband antenna zoomed into after Find Resonances.
#include "link/analysersession.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "sim/simulatedlink.h"
#include "ui/texts/displaytexts.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

bool shots::tuning(const QDir& out) {
    SimulatedDipole dipole;
    // First-run settings of its own: nothing the pictures before it chose, nor the user's.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow mainWindow{dipole.analyser, settings, document};
    mainWindow.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) +
                              dipole.analyser.portCaption());
    mainWindow.show();
    mainWindow.findChild<QAction*>(QStringLiteral("Band_20m"))->trigger();
    mainWindow.findChild<QRadioButton*>(QStringLiteral("StepOption_1"))->setChecked(true);
    mainWindow.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    document.placeMarker(14.05);
    document.markLowestSwr();
    QApplication::processEvents();
    bool ok = mainWindow.grab().save(out.filePath(QStringLiteral("tune-20m-markers.png")));
    document.clearMarkers();
    mainWindow.findChild<QAction*>(QStringLiteral("Menu_SwrScale_1to2"))->trigger();
    QApplication::processEvents();
    ok = mainWindow.grab().save(out.filePath(QStringLiteral("scale-1to2.png"))) && ok;

    SimulatedAnalyser multiband{AntennaModel{AntennaModel::Kind::Multiband}, true};
    SimulatedLink multibandLink{multiband};
    AnalyserSession multibandModule{multibandLink, dipole.reporter};
    multibandModule.setPortCaption(dipole.analyser.portCaption());
    // First-run settings of its own: nothing the pictures before it chose, nor the user's.
    QTemporaryDir multibandSettingsFolder;
    AppSettings multibandSettings{
        multibandSettingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument multibandDocument;
    MainWindow multibandForm{multibandModule, multibandSettings, multibandDocument};
    multibandForm.setWindowTitle(mainWindow.windowTitle());
    multibandForm.show();
    multibandForm.findResonances();
    const auto& dips = multibandDocument.analysis().dips;
    if (dips.empty())
        return false;
    // About 50 kHz across the plot around the first dip: its 1 kHz points one by one.
    multibandForm.scopeView().zoom(dips.front().frequencyMHz, 28);
    multibandDocument.placeMarker(dips.front().frequencyMHz);
    QApplication::processEvents();
    ok = multibandForm.grab().save(out.filePath(QStringLiteral("zoomed-dip.png"))) && ok;
    return ok;
}
