#pragma once

#include "diagnostic/diagnosticsession.h"

#include <QWidget>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class MeterGauge;

// The Diagnostic window: exchanges at one typed frequency, logged line by line and shown on the
// SWR needle meter. Leaving by Exit hides the window and keeps it as it is; a close from the
// title bar hides it and unloads it: its owner makes a new one for the next visit.
class DiagnosticWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DiagnosticWindow(AnalyserSession& analyser, QWidget* parent = nullptr);

  signals:
    // The user has left the window, by Exit or by closing it.
    void left();
    // The window has been closed: its log, needle and frequency are done with, and the next
    // visit wants a new window.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void layOut();
    void showSession();
    void exitWindow();

    DiagnosticSession session_;

    QLabel* columnHeadings_ = nullptr;
    QGroupBox* logFrame_ = nullptr;
    QListWidget* log_ = nullptr;
    MeterGauge* meter_ = nullptr;
    QGroupBox* controlFrame_ = nullptr;
    QLabel* frequencyLabel_ = nullptr;
    QLineEdit* frequencyBox_ = nullptr;
    QPushButton* setFrequencyButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
