#pragma once

#include <QObject>

class AppSettings;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar: File, Sweep, View, Mode and Help with their entries and keys. The
// window connects the entries to what they do; the Sweep menu's Averaging entries keep their
// choice in the settings themselves.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    explicit MainMenus(QMenuBar* bar);

    QAction* load = nullptr;
    QAction* save = nullptr;
    QAction* exportCsv = nullptr;
    QAction* exportImage = nullptr;
    QAction* analysis = nullptr;
    QAction* stubLengths = nullptr;
    QAction* exit = nullptr;
    QAction* start = nullptr;
    QAction* stopNow = nullptr;
    QAction* findResonances = nullptr;
    QAction* bandReport = nullptr;
    QAction* tune = nullptr;
    QAction* diagnostic = nullptr;
    QAction* calibrate = nullptr;
    QAction* choosePort = nullptr;
    QAction* reconnect = nullptr;
    QAction* about = nullptr;
    QMenu* sweep = nullptr;
    QMenu* view = nullptr;

    // The View menu's Markers entries, added once the View menu's own are in.
    QAction* markLowest = nullptr;
    QAction* clearMarkers = nullptr;
    void addMarkerEntries();
    // The Sweep menu's Averaging entries, after the range commands.
    void addAveraging(AppSettings& settings);
    // The Sweep menu's Feedline entry, whose dialog keeps the user's choice in the settings.
    QAction* feedline = nullptr;
    void addFeedline(AppSettings& settings, QWidget* dialogParent);

  signals:
    void averagingChosen(int readings);
    void feedlineChosen();
};
