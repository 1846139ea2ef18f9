// Tune following the simulated dipole on 20 m while its resonance moves, as when the ham turns a
// capacitor: the Tune window and the main window with the dip drawn from the updates.
#include "link/analysersession.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tunecommands.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "sim/simulatedlink.h"
#include "sweep/sweepengine.h"
#include "tune/widgets/tunewindow.h"
#include "ui/texts/displaytexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

bool shots::tune(const QDir& out) {
    // Paced as the line is, on the link's own clock: half a minute of Tune in a moment.
    SimulatedAnalyser simulator{AntennaModel{AntennaModel::Kind::Dipole}, true, 5};
    simulator.setDriftKHzPerSecond(20);
    SimulatedLink link{simulator, {.paced = true, .virtualClock = true}};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    analyser.setPortCaption(QStringLiteral(" - Port COM1 Active"));
    analyser.setEventWaiter([&link](int msecs) {
        QApplication::processEvents();
        link.waitForMore(msecs);
    });
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow mainWindow{analyser, settings, document};
    mainWindow.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) +
                              analyser.portCaption());
    mainWindow.show();
    mainWindow.findChild<QAction*>(QStringLiteral("Band_20m"))->trigger();
    mainWindow.findChild<QRadioButton*>(QStringLiteral("StepOption_1"))->setChecked(true);
    mainWindow.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    document.markLowestSwr();

    TuneWindow& window = *mainWindow.tuneCommands().window();
    window.elementField()->setText(QStringLiteral("5.05"));
    // Stopped after 27 s on the line, as the resonance rises through the band's middle.
    QObject::connect(&mainWindow.engine(), &SweepEngine::tuneUpdated, &mainWindow,
                     [&mainWindow](const TuneUpdate& update) {
                         if (update.seconds >= 27)
                             mainWindow.engine().stop();
                     });
    mainWindow.tune();
    QApplication::processEvents();
    bool ok = window.grab().save(out.filePath(QStringLiteral("tune-following.png")));
    ok = mainWindow.grab().save(out.filePath(QStringLiteral("tune-main.png"))) && ok;
    return ok;
}
