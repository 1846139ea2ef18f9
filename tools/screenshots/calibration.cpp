// The Calibration window measuring the simulated dipole at 14 MHz.
#include "calibration/widgets/calibrationwindow.h"
#include "shots.h"

#include <QComboBox>
#include <QPixmap>

#include <memory>

bool shots::calibration(const QDir& out) {
    SimulatedDipole dipole;

    // Drawn without being shown, so that no measuring cycle of its own runs.
    const auto window = std::make_unique<CalibrationWindow>(dipole.analyser);
    window->findChild<QComboBox*>(QStringLiteral("FrequencyList"))->setCurrentIndex(13);
    window->runCycle();
    return window->grab().save(out.filePath(QStringLiteral("calibration.png")));
}
