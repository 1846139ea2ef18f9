// Renders the Diagnostic window after a few exchanges with the simulated dipole (resonant at
// 14.2 MHz) to the PNG file given as the first argument (diagnostic.png by default).
#include "quendral.h"
#include "simulatedlink.h"
#include "singlefreq.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("diagnostic.png");

    SimulatedAnalyser analyser(AntennaModel(AntennaModel::Kind::Dipole));
    SimulatedLink link(analyser);
    SilentReporter reporter;
    Quendral module(link, reporter);
    module.PortCaption = QStringLiteral(" - Port COM1 Active");

    SingleFreq window(module);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* freq = window.findChild<QLineEdit*>(QStringLiteral("freq"));
    auto* set = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    for (const char* mhz : {"10", "13", "13.8", "14", "14.1", "14.2"}) {
        freq->setText(QString::fromLatin1(mhz));
        set->click();
    }
    QTest::qWait(100);
    return window.grab().save(out) ? 0 : 1;
}
