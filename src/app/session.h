#pragma once

#include "mainwindow/mainwindow.h"

#include <QObject>

#include <memory>

class AppSettings;
class Connection;
class NoAnalyserDialog;
class SweepFileCommands;
class QSerialPort;
class AnalyserSession;
class AnalysisWindow;
class BandReportWindow;
class CalibrationWindow;
class DiagnosticWindow;
class StubTableWindow;

// The running program once the analyser is found: the main window, the mode windows it switches
// to, and the ending. The main window is hidden while a mode window is in use; leaving that
// window shows it again.
//
// The session owns every window it opens, one of each kind at most. A window is made when it is
// first wanted, or anew when the next visit must start afresh, and goes with the session: the
// windows never delete themselves. The Diagnostic window is kept while hidden and made anew only
// after it has been closed; the Calibration and stub windows are made anew for every visit.
class Session : public QObject {
    Q_OBJECT
  public:
    // `port` is the serial port, or null for the simulated analyser; `connection`, where given,
    // names the port in the About box and is asked to choose another.
    Session(AnalyserSession& analyser, MainWindow& mainWindow, AppSettings& settings,
            QSerialPort* port, Connection* connection = nullptr);
    ~Session() override;

    // Once the main window is up: the file named on the command line loads, with or without the
    // analyser; without a file and without an analyser, the choices of what to do now are offered.
    void begin(const QString& file, SweepFileCommands& files);
    // "Choose Port...": true when the analyser answered on the port chosen.
    bool choosePort();
    // The choices offered when no port answered, shown over the main window without holding it.
    void offerChoices();
    NoAnalyserDialog* choices() const { return choices_; }

    void openMode(MainWindow::Mode mode);
    void showAnalysis();
    // The band report, beside the main window, after F7 has measured the bands.
    void showBandReport();
    BandReportWindow* bandReport() const { return bandReport_.get(); }
    void showAbout();
    // Ends the program at once: nothing more is sent, the port is closed, every window goes.
    void endProgram();

  private:
    void showMain();

    AnalyserSession& analyser_;
    MainWindow& mainWindow_;
    AppSettings& settings_;
    QSerialPort* port_;
    Connection* connection_;
    NoAnalyserDialog* choices_ = nullptr;
    std::unique_ptr<DiagnosticWindow> diagnostic_;
    bool diagnosticUnloaded_ = false;
    std::unique_ptr<CalibrationWindow> calibrate_;
    std::unique_ptr<StubTableWindow> stubs_;
    std::unique_ptr<AnalysisWindow> analysis_;
    std::unique_ptr<BandReportWindow> bandReport_;
    // The mode window in use or last used: one of the three above, or null.
    QWidget* current_ = nullptr;
};
