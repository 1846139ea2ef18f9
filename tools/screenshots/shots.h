#pragma once

#include <QDir>
#include <QString>

// Each draws one window, or a few views of it, into pictures in `out` and returns whether every
// picture was written.
namespace shots {

// main-logarithmic.png and main-linear.png after sweeps of the `model` antenna, and
// multiband-sweep.png with sweep-analysis.png beside it.
bool mainWindow(const QDir& out, const QString& model);
// diagnostic.png: the Diagnostic window after a few exchanges with the dipole.
bool diagnostic(const QDir& out);
// calibration.png: the Calibration window measuring the dipole at 14 MHz.
bool calibration(const QDir& out);
// stubs-table.png and stubs-detail.png: the half-wave table and the detail window at 14.2 MHz.
bool stubs(const QDir& out);

} // namespace shots
