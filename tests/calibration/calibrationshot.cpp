// Draws the Calibration window measuring the simulated dipole at 14 MHz into a PNG:
//   calibrationshot docs/calibration.png
#include "calibrate.h"
#include "quendral.h"
#include "simulatedlink.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: calibrationshot FILE.png\n");
        return 2;
    }
    SimulatedAnalyser analyser(AntennaModel(AntennaModel::Kind::Dipole));
    SimulatedLink link(analyser);
    SilentReporter reporter;
    Quendral module(link, reporter);
    module.PortCaption = QStringLiteral(" - Port COM1 Active");

    auto* window = new Calibrate(module);
    window->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(13);
    window->runCycle();
    const bool saved = window->grab().save(QString::fromLocal8Bit(argv[1]));
    delete window;
    return saved ? 0 : 1;
}
