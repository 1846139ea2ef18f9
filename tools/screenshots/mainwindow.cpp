// The main window after a sweep of the simulated analyser, in logarithmic and linear mode, and the
// sweep analysis beside a sweep of the multiband antenna.
#include "mainwindow/mainwindow.h"
#include "link/analysersession.h"
#include "mainwindow/analysiswindow.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "sim/simulatedlink.h"
#include "ui/texts/displaytexts.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

bool shots::mainWindow(const QDir& out, const QString& model) {
    SimulatedAnalyser simulator{*AntennaModel::fromName(model), true};
    SimulatedLink link{simulator};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    analyser.setPortCaption(QStringLiteral(" - Port SIM Active"));
    // First-run settings of its own: nothing the pictures before it chose, nor the user's.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow mainWindow{analyser, settings, document};
    mainWindow.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) +
                              analyser.portCaption());
    mainWindow.show();

    auto sweepAndGrab = [&](const QString& name) {
        mainWindow.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
        QApplication::processEvents();
        return mainWindow.grab().save(out.filePath(name));
    };
    bool ok = sweepAndGrab(QStringLiteral("main-logarithmic.png"));
    mainWindow.findChild<QRadioButton*>(QStringLiteral("DisplayOption_0"))->setChecked(true);
    ok = sweepAndGrab(QStringLiteral("main-linear.png")) && ok;

    SimulatedAnalyser multiband{AntennaModel{AntennaModel::Kind::Multiband}, true};
    SimulatedLink multibandLink{multiband};
    AnalyserSession multibandModule{multibandLink, reporter};
    // First-run settings of its own: nothing the pictures before it chose, nor the user's.
    QTemporaryDir multibandSettingsFolder;
    AppSettings multibandSettings{
        multibandSettingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument multibandDocument;
    MainWindow multibandForm{multibandModule, multibandSettings, multibandDocument};
    multibandForm.setWindowTitle(mainWindow.windowTitle());
    multibandForm.show();
    AnalysisWindow analysis{multibandDocument};
    analysis.show();
    multibandForm.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    QApplication::processEvents();
    ok = multibandForm.grab().save(out.filePath(QStringLiteral("multiband-sweep.png"))) && ok;
    ok = analysis.grab().save(out.filePath(QStringLiteral("sweep-analysis.png"))) && ok;
    return ok;
}
