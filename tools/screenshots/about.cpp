// The About box, as the Help menu opens it on the simulated analyser.
#include "app/connection.h"
#include "app/session.h"
#include "mainwindow/mainwindow.h"
#include "settings/appsettings.h"
#include "shots.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

bool shots::about(const QDir& out) {
    SimulatedDipole dipole;
    AppSettings settings;
    SweepDocument document;
    MainWindow mainWindow{dipole.analyser, settings, document};
    Connection connection(dipole.analyser, mainWindow);
    Session session(dipole.analyser, mainWindow, settings, nullptr, &connection);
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
