// The About box, as the Help menu opens it on the simulated analyser.
#include "appsettings.h"
#include "connection.h"
#include "session.h"
#include "shots.h"
#include "topform.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

bool shots::about(const QDir& out) {
    SimulatedDipole dipole;
    AppSettings settings;
    TopForm topForm{dipole.module, settings};
    Connection connection(dipole.module, topForm);
    Session session(dipole.module, topForm, settings, nullptr, &connection);
    topForm.show();
    bool ok = false;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ok = box->grab().save(out.filePath(QStringLiteral("about.png")));
            box->accept();
        }
    });
    topForm.findChild<QAction*>(QStringLiteral("Help_About"))->trigger();
    return ok;
}
