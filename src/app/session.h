#pragma once

#include "topform.h"

#include <QObject>
#include <QPointer>

class QSerialPort;
class Quendral;
class AnalysisWindow;
class SingleFreq;

// The running program once the analyser is found: the main window, the mode windows it switches
// to, and the ending. The main window is hidden while a mode window is in use; leaving that
// window shows it again.
class Session : public QObject {
    Q_OBJECT
  public:
    // `port` is the open serial port, or null for the simulated analyser.
    Session(Quendral& module, TopForm& topForm, QSerialPort* port);

    void openMode(TopForm::Mode mode);
    void showAnalysis();
    // Ends the program at once: nothing more is sent, the port is closed, every window goes.
    void endProgram();

  private:
    void showMain();

    Quendral& module_;
    TopForm& topForm_;
    QSerialPort* port_;
    QPointer<SingleFreq> singleFreq_;
    QPointer<QWidget> current_;
    QPointer<AnalysisWindow> analysis_;
};
