// Draws the main window after a sweep of the simulated analyser, in logarithmic and linear mode,
// and the sweep analysis beside a sweep of the multiband antenna; writes the pictures to the
// folder given as the first argument.
#include "analysiswindow.h"
#include "displaytexts.h"
#include "quendral.h"
#include "simulatedlink.h"
#include "topform.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>

// Returns 0 only when all four pictures were saved, otherwise 1. The widgets are found by object
// name, so renaming StartButton or DisplayOption_0 breaks this program at run time, not when it is
// built.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QString model = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("dipole");

    // Each object is handed to the next one, so the order of declaration counts: they are
    // destroyed in reverse, the form first and the analyser last.
    SimulatedAnalyser analyser(*AntennaModel::fromName(model), true);
    SimulatedLink link(analyser);
    SilentReporter reporter;
    Quendral module(link, reporter);
    module.PortCaption = QStringLiteral(" - Port SIM Active");
    TopForm topForm(module);
    topForm.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) + module.PortCaption);
    topForm.show();

    // click() runs the connected slots before it returns; processEvents() then handles what they
    // left in the event queue, so that the picture shows the finished state.
    auto sweepAndGrab = [&](const QString& name) {
        topForm.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
        QApplication::processEvents();
        return topForm.grab().save(out.filePath(name));
    };
    bool ok = sweepAndGrab(QStringLiteral("main-logarithmic.png"));
    topForm.findChild<QRadioButton*>(QStringLiteral("DisplayOption_0"))->setChecked(true);
    // The call stands before ok, so a failed first picture does not keep the second from being
    // drawn.
    ok = sweepAndGrab(QStringLiteral("main-linear.png")) && ok;

    SimulatedAnalyser multiband(AntennaModel(AntennaModel::Kind::Multiband), true);
    SimulatedLink multibandLink(multiband);
    Quendral multibandModule(multibandLink, reporter);
    TopForm multibandForm(multibandModule);
    multibandForm.setWindowTitle(topForm.windowTitle());
    multibandForm.show();
    AnalysisWindow analysis(multibandForm);
    analysis.show();
    // The analysis window is already open when this sweep starts, and both windows are pictured
    // after the same sweep.
    multibandForm.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    QApplication::processEvents();
    ok = multibandForm.grab().save(out.filePath(QStringLiteral("multiband-sweep.png"))) && ok;
    ok = analysis.grab().save(out.filePath(QStringLiteral("sweep-analysis.png"))) && ok;
    return ok ? 0 : 1;
}
