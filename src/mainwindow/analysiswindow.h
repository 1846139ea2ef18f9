#pragma once

#include <QWidget>

class QPlainTextEdit;
class SweepDocument;

// A window beside the main window that lists every dip of the sweep with its bandwidths,
// refreshed whenever the sweep's dips change: a pass ends, a file is loaded.
class AnalysisWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AnalysisWindow(const SweepDocument& document);

    void refresh();
    QString text() const;
    void copyToClipboard() const;

  private:
    const SweepDocument& document_;
    QPlainTextEdit* table_;
};
