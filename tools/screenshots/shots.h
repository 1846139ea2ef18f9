#pragma once

#include "link/analysersession.h"
#include "sim/simulatedlink.h"

#include <QDir>
#include <QString>

// The simulated dipole in process, behind the analyser session the windows talk to, named as on
// COM1.
struct SimulatedDipole {
    SimulatedAnalyser simulator{AntennaModel{AntennaModel::Kind::Dipole}};
    SimulatedLink link{simulator};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    SimulatedDipole() { analyser.setPortCaption(QStringLiteral(" - Port COM1 Active")); }
};

// Each draws one window, or a few views of it, into pictures in `out` and returns whether every
// picture was written.
namespace shots {

// main-logarithmic.png and main-linear.png after sweeps of the `model` antenna, and
// multiband-sweep.png with sweep-analysis.png beside it.
bool mainWindow(const QDir& out, const QString& model);
// main-references.png: a sweep of the multiband antenna over two references, with the bands and
// the dips; export-references.png: the same scope as the image export writes it.
bool workflow(const QDir& out);
// tune-20m-markers.png: a 1 kHz sweep of 20 m with two markers; zoomed-dip.png: a dip of the
// multiband antenna after Find Resonances, zoomed into with the wheel.
bool tuning(const QDir& out);
// tune-following.png: the Tune window following the dipole's resonance as it moves;
// tune-main.png: the main window beside it, the dip drawn from Tune's points.
bool tune(const QDir& out);
// diagnostic.png: the Diagnostic window after a few exchanges with the dipole.
bool diagnostic(const QDir& out);
// calibration.png: the Calibration window measuring the dipole at 14 MHz.
bool calibration(const QDir& out);
// stubs-table.png and stubs-detail.png: the half-wave table and the detail window at 14.2 MHz.
bool stubs(const QDir& out);
// offline-start.png: the choices over the main window when no analyser answered;
// offline-window.png: a sweep file opened without the analyser; port-chooser.png: Choose Port.
bool offline(const QDir& out);
// band-report.png: the band report of the multiband antenna; band-report-sweep.png: its sweep.
bool bandReport(const QDir& out);
// about.png: the About box.
bool about(const QDir& out);

} // namespace shots
