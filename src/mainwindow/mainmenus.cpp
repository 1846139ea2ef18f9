#include "mainwindow/mainmenus.h"

#include "feedline/feedlinesetup.h"
#include "mainwindow/feedlinedialog.h"
#include "settings/appsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {
QAction* entry(QMenu* menu, const QString& text, const char* name, QKeySequence keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}
} // namespace

MainMenus::MainMenus(QMenuBar* bar) : QObject(bar) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Menu_File"));
    // The desktop's usual keys, shown in the menu beside the entries' own access keys.
    load = entry(file, QStringLiteral("&Load sweep file"), "Menu_FileLoad",
                 QKeySequence(Qt::CTRL | Qt::Key_O));
    save = entry(file, QStringLiteral("&Save sweep file"), "Menu_FileSave",
                 QKeySequence(Qt::CTRL | Qt::Key_S));
    exportCsv = entry(file, QStringLiteral("&Export CSV..."), "Menu_ExportCsv");
    exportImage = entry(file, QStringLiteral("Export &Image..."), "Menu_ExportImage");
    analysis = entry(file, QStringLiteral("Sweep &Analysis..."), "Menu_Analysis");
    file->addSeparator()->setObjectName(QStringLiteral("Separator_Modes"));
    stubLengths = entry(file, QStringLiteral("Stu&b Lengths"), "Menu_StubLengths");
    file->addSeparator()->setObjectName(QStringLiteral("Separator_Exit"));
    exit = entry(file, QStringLiteral("E&xit"), "Menu_Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    sweep = bar->addMenu(QStringLiteral("&Sweep"));
    sweep->setObjectName(QStringLiteral("Menu_Sweep"));
    start =
        entry(sweep, QStringLiteral("&Start Sweep"), "Menu_StartSweep", QKeySequence(Qt::Key_F5));
    stopNow =
        entry(sweep, QStringLiteral("Stop &Now"), "Menu_StopNow", QKeySequence(Qt::Key_Escape));
    stopNow->setEnabled(false);
    findResonances = entry(sweep, QStringLiteral("&Find Resonances"), "Menu_FindResonances",
                           QKeySequence(Qt::Key_F6));
    bandReport =
        entry(sweep, QStringLiteral("Band &Report"), "Menu_BandReport", QKeySequence(Qt::Key_F7));
    tune = entry(sweep, QStringLiteral("&Tune"), "Menu_Tune", QKeySequence(Qt::Key_F8));

    view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("Menu_View"));

    QMenu* mode = bar->addMenu(QStringLiteral("&Mode"));
    mode->setObjectName(QStringLiteral("Menu_Mode"));
    diagnostic = entry(mode, QStringLiteral("&Diagnostic Mode"), "Mode_Diagnostic");
    calibrate = entry(mode, QStringLiteral("&Calibrate"), "Mode_Calibrate");
    mode->addSeparator();
    choosePort = entry(mode, QStringLiteral("Choose &Port..."), "Mode_ChoosePort");
    choosePort->setEnabled(false);
    // Enabled only while no analyser answers: after its port was lost, or with none found.
    reconnect = entry(mode, QStringLiteral("&Reconnect"), "Mode_Reconnect");
    reconnect->setEnabled(false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Menu_Help"));
    about = entry(help, QStringLiteral("&About Quendral"), "Help_About");
    help->addAction(QStringLiteral("About &Qt"), qApp, &QApplication::aboutQt)
        ->setObjectName(QStringLiteral("Help_AboutQt"));
}

void MainMenus::addMarkerEntries() {
    QMenu* markers = view->addMenu(QStringLiteral("&Markers"));
    markers->setObjectName(QStringLiteral("Menu_Markers"));
    markLowest = entry(markers, QStringLiteral("Marker on &Lowest SWR"), "Menu_MarkLowest",
                       QKeySequence(Qt::Key_M));
    clearMarkers = entry(markers, QStringLiteral("&Clear Markers"), "Menu_ClearMarkers");
}

void MainMenus::addAveraging(AppSettings& settings) {
    // Readings a point, remembered; 1 is one exchange a point, as ever.
    QMenu* averaging = sweep->addMenu(QStringLiteral("&Averaging"));
    averaging->setObjectName(QStringLiteral("Menu_Averaging"));
    auto* counts = new QActionGroup(averaging);
    for (int readings : {1, 2, 4, 8}) {
        QAction* choice = averaging->addAction(
            readings == 1 ? QStringLiteral("&1 reading a point")
                          : QStringLiteral("&%1 readings a point, median").arg(readings),
            this, [this, &settings, readings] {
                settings.setReadingsPerPoint(readings);
                emit averagingChosen(readings);
            });
        choice->setObjectName(QStringLiteral("Averaging_%1").arg(readings));
        choice->setCheckable(true);
        choice->setChecked(readings == settings.readingsPerPoint());
        counts->addAction(choice);
    }
}

void MainMenus::addFeedline(AppSettings& settings, QWidget* dialogParent) {
    feedline = entry(sweep, QStringLiteral("Feed&line..."), "Menu_Feedline");
    connect(feedline, &QAction::triggered, this, [this, &settings, dialogParent] {
        FeedlineDialog dialog(feedlinesetup::feedlineOf(settings.feedline()), dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        settings.setFeedline(feedlinesetup::setupOf(dialog.feedline()));
        emit feedlineChosen();
    });
}
