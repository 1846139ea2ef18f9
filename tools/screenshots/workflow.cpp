// The main window as an antenna is tuned with it: a sweep of the multiband antenna over two
// references (an earlier sweep kept, and a sweep file loaded), with the bands of Region 1 shaded
// and the dips marked, the pointer on the 20 m dip; and the same scope as the image export writes
// it.
#include "files/sweepfile.h"
#include "link/analysersession.h"
#include "mainwindow/drawingsurface.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindow/viewmenu.h"
#include "scope/exportfooter.h"
#include "settings/appsettings.h"
#include "shots.h"
#include "sim/simulatedlink.h"
#include "ui/texts/displaytexts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// A window on its own simulated antenna, swept once over the default range.
struct SweptWindow {
    SimulatedAnalyser simulator;
    SimulatedLink link{simulator};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    // First-run settings of its own: nothing the pictures before it chose, nor the user's.
    QTemporaryDir settingsFolder;
    AppSettings settings{settingsFolder.filePath(QStringLiteral("Quendral.conf"))};
    SweepDocument document;
    MainWindow form{analyser, settings, document};
    explicit SweptWindow(AntennaModel::Kind kind) : simulator{AntennaModel{kind}, true} {
        analyser.setPortCaption(QStringLiteral(" - Port SIM Active"));
        form.setWindowTitle(QString::fromUtf16(display::MainWindowTitle) + analyser.portCaption());
        form.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    }
};
} // namespace

bool shots::workflow(const QDir& out) {
    SweptWindow dipole{AntennaModel::Kind::Dipole};
    SweptWindow openLine{AntennaModel::Kind::OpenLine};
    QTemporaryDir files;
    const QString openLineFile = files.filePath(QStringLiteral("open-line.swp"));
    if (!saveSweepFile(
             openLineFile,
             {false, openLine.form.controls().startText(), openLine.form.controls().endText()},
             openLine.form.document().table())
             .isEmpty())
        return false;

    SweptWindow multiband{AntennaModel::Kind::Multiband};
    MainWindow& form = multiband.form;
    form.show();
    form.document().addReference(keptSweepName(QTime::currentTime()),
                                 dipole.form.document().points());
    SweepFileCommands fileCommands{form.document(), multiband.settings, &form};
    fileCommands.loadReferenceFrom(openLineFile);
    form.findChild<QAction*>(QStringLiteral("Menu_BandPlan_1"))->trigger();
    form.findChild<QAction*>(QStringLiteral("Menu_ShowBands"))->trigger();
    form.findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    QApplication::processEvents();
    // The pointer over the 20 m dip, for the readout line under the frames.
    DrawingSurface* plot = form.scope().plot();
    const QPointF at = plot->userScale().toPixels(14.2, 0.3, plot->drawingSize());
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);
    QApplication::processEvents();
    bool ok = form.grab().save(out.filePath(QStringLiteral("main-references.png")));
    const QImage exported =
        form.scope().render(form.document().table(), 1,
                            exportFooter(QDateTime::currentDateTime(), display::programVersion()));
    ok = exported.save(out.filePath(QStringLiteral("export-references.png"))) && ok;
    return ok;
}
