// The Diagnostic window after a few exchanges with the simulated dipole, resonant at 14.2 MHz.
#include "quendral.h"
#include "shots.h"
#include "simulatedlink.h"
#include "singlefreq.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

bool shots::diagnostic(const QDir& out) {
    SimulatedAnalyser analyser{AntennaModel{AntennaModel::Kind::Dipole}};
    SimulatedLink link{analyser};
    SilentReporter reporter;
    Quendral module{link, reporter};
    module.PortCaption = QStringLiteral(" - Port COM1 Active");

    SingleFreq window{module};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    auto* freq = window.findChild<QLineEdit*>(QStringLiteral("freq"));
    auto* set = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    for (const char* mhz : {"10", "13", "13.8", "14", "14.1", "14.2"}) {
        freq->setText(QString::fromLatin1(mhz));
        set->click();
    }
    QTest::qWait(100);
    return window.grab().save(out.filePath(QStringLiteral("diagnostic.png")));
}
