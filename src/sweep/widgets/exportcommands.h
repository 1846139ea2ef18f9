#pragma once

#include <QObject>
#include <QString>

#include <functional>

class MainWindow;

// The File menu's "&Export CSV..." and "Export &Image...": the last sweep as a spreadsheet file,
// and the scope as a picture at twice the screen's pixel density.
class ExportCommands : public QObject {
    Q_OBJECT
  public:
    static constexpr double ImageRatio = 2.0;

    struct Dialogs {
        // The chosen path for a file of the given filter, or an empty text when cancelled.
        std::function<QString(const QString& filter, const QString& suffix)> choosePath;
        std::function<void(const QString& text)> tellFailure;
    };

    explicit ExportCommands(MainWindow& mainWindow);
    ExportCommands(MainWindow& mainWindow, Dialogs dialogs);

    void exportCsv();
    void exportImage();

  private:
    MainWindow& mainWindow_;
    Dialogs dialogs_;
};
