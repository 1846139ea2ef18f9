// The Calibration window measuring the simulated dipole at 14 MHz.
#include "calibrate.h"
#include "quendral.h"
#include "shots.h"
#include "simulatedlink.h"

#include <QComboBox>
#include <QPixmap>

#include <memory>

bool shots::calibration(const QDir& out) {
    SimulatedAnalyser analyser{AntennaModel{AntennaModel::Kind::Dipole}};
    SimulatedLink link{analyser};
    SilentReporter reporter;
    Quendral module{link, reporter};
    module.PortCaption = QStringLiteral(" - Port COM1 Active");

    // Drawn without being shown, so that no measuring cycle of its own runs.
    const auto window = std::make_unique<Calibrate>(module);
    window->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(13);
    window->runCycle();
    return window->grab().save(out.filePath(QStringLiteral("calibration.png")));
}
