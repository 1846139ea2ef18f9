#pragma once

#include "analyserlink.h"

class QSerialPort;

// The link over a serial port that start-up has opened. It never opens or reconfigures the
// port; it closes it only when the port fails, so that a vanished device cannot spin the wait.
class SerialPortLink final : public AnalyserLink {
  public:
    explicit SerialPortLink(QSerialPort& port) : port_(port) {}

    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray takeAvailable() override;
    WaitResult waitForMore(int msecs) override;
    QString failureText() const override { return failure_; }

  private:
    // True when the port has failed; the port is then closed and the reason kept.
    bool checkFailed();

    QSerialPort& port_;
    QString failure_;
};
