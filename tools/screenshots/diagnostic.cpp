// The Diagnostic window after a few exchanges with the simulated dipole, resonant at 14.2 MHz.
#include "diagnostic/widgets/diagnosticwindow.h"
#include "shots.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

bool shots::diagnostic(const QDir& out) {
    SimulatedDipole dipole;

    DiagnosticWindow window{dipole.analyser};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    auto* freq = window.findChild<QLineEdit*>(QStringLiteral("FrequencyBox"));
    auto* set = window.findChild<QPushButton*>(QStringLiteral("SetFrequencyButton"));
    for (const char* mhz : {"10", "13", "13.8", "14", "14.1", "14.2"}) {
        freq->setText(QString::fromLatin1(mhz));
        set->click();
    }
    QTest::qWait(100);
    return window.grab().save(out.filePath(QStringLiteral("diagnostic.png")));
}
