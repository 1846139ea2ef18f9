#pragma once

#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

// What the program remembers between runs, in the user's settings file: the folder last used by
// each kind of file dialog, where the main window was, the port the analyser last answered on, and
// the band plan shown on the plot.
class AppSettings {
  public:
    enum class FileKind { Sweep, Csv, Image };

    // The program's settings in the standard place for this user.
    AppSettings();
    // Settings kept in an INI file of their own (for tests and tools).
    explicit AppSettings(const QString& iniPath);
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // Where a dialog for this kind of file starts: the folder last used for it while that still
    // exists, else defaultFolder().
    QString folderFor(FileKind kind) const;
    // Remembers the folder of a file the user chose in a dialog.
    void rememberFolderOf(FileKind kind, const QString& chosenPath);

    std::optional<QPoint> mainWindowPosition() const;
    void setMainWindowPosition(QPoint topLeft);

    // The IARU region whose band plan shades the plot: 1, 2 or 3.
    int bandPlanRegion() const;
    void setBandPlanRegion(int region);

    QString lastPort() const;
    void setLastPort(const QString& portName);

    // The settings file, as shown to the user.
    QString location() const;

    // Where dialogs start before any folder is remembered: the program's own folder when it runs
    // from where it was built, else the user's documents folder, else home.
    static QString defaultFolder();
    // True when the program runs from its build folder, not from where it was installed.
    static bool runFromBuildTree();

  private:
    std::unique_ptr<QSettings> settings_;
};
