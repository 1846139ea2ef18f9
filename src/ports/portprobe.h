#pragma once

#include <QString>
#include <QStringList>

class QSerialPort;

// Looks for the analyser: opens a port at 38400,N,8,1, sends the word for 1 MHz and takes the
// port when exactly eight characters come back within half a second.
class PortProbe {
  public:
    static constexpr int AnswerWaitMs = 500;
    static constexpr double ProbeFrequencyKHz = 1000;

    explicit PortProbe(QSerialPort& port) : port_(port) {}
    void setListenLate(bool listen) { listenLate_ = listen; }

    // Ports in the order they are tried: COM1 to COM4 on Windows; /dev/ttyS0 to /dev/ttyS3 on
    // Linux, then USB serial adapters in name order.
    static QStringList candidatePorts();
    // " - Port COM2 Active", or the device's own name where ports have no number.
    static QString portCaption(const QString& portName);

    // True when the analyser answered; the port is then left open. Otherwise it is closed.
    bool probePort(const QString& portName);

    // Ports that exist but could not be opened, with the likely reason.
    const QStringList& refusals() const { return refusals_; }

    // What came of one port: not there or not opened, or opened and this many characters came
    // back to the probe's word.
    struct Attempt {
        QString port;
        bool opened = false;
        int charactersBack = 0;
        // Characters that came only after the wait had given up: a slow device, not a silent one.
        int charactersLate = 0;
        // Why the port could not be opened, in the system's words.
        QString reason;
    };
    // How long a port that stayed silent is listened to a little longer, to tell a late answer
    // from none.
    static constexpr int LateWaitMs = 200;
    const QList<Attempt>& attempts() const { return attempts_; }

  private:
    QSerialPort& port_;
    bool listenLate_ = true;
    QStringList refusals_;
    QList<Attempt> attempts_;
};

// True for a serial line (or a pseudo-terminal), the only kind of device that can be the
// analyser's.
bool isSerialDevice(const QString& devicePath);
// The name of the program holding a serial device open, where it can be found.
QString programHolding(const QString& devicePath);
