// The About box, as the Help menu opens it on the simulated analyser.
#include "appsettings.h"
#include "connection.h"
#include "session.h"
#include "shots.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

bool shots::about(const QDir& out) {
    SimulatedDipole dipole;
    AppSettings settings;
    SweepDocument document;
    MainWindow mainWindow{dipole.module, settings, document};
    Connection connection(dipole.module, mainWindow);
    Session session(dipole.module, mainWindow, settings, nullptr, &connection);
    mainWindow.show();
    bool ok = false;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ok = box->grab().save(out.filePath(QStringLiteral("about.png")));
            box->accept();
        }
    });
    mainWindow.findChild<QAction*>(QStringLiteral("Help_About"))->trigger();
    return ok;
}
