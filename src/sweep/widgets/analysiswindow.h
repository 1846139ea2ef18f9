#pragma once

#include <QWidget>

class QPlainTextEdit;
class MainWindow;

// A window beside the main window that lists every dip of the last sweep with its bandwidths,
// refreshed whenever a pass ends or a file is loaded.
class AnalysisWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AnalysisWindow(MainWindow& mainWindow);

    void refresh();
    QString text() const;
    void copyToClipboard() const;

  private:
    MainWindow& mainWindow_;
    QPlainTextEdit* table_;
};
