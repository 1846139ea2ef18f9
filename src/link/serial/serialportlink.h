#pragma once

#include "link/protocol/analyserlink.h"
#include "link/protocol/protocol.h"

#include <QByteArray>
#include <QTimer>

#include <functional>

class QSerialPort;

// The link over a serial port that start-up has opened. It never opens or reconfigures the
// port; it closes it only when the port fails, so that a vanished device cannot spin the wait.
//
// Between exchanges nobody waits for the analyser: what arrives then (a reply that came after its
// wait gave up, or characters nobody asked for) answers no command to come, and is dropped before
// the next word is written. Until then it is kept, up to a few replies' worth, the oldest dropped
// first. The port takes in little at a time and is read on a slow tick, so that a device that
// never stops sending costs neither memory nor processor time.
class SerialPortLink final : public AnalyserLink {
  public:
    static constexpr int KeptBetweenExchanges = 4 * protocol::ReplyLength;
    static constexpr int DrainIntervalMs = 100;
    // The most one tick reads: far more than the line brings in a tick.
    static constexpr int DrainLimitBytes = 8192;

    explicit SerialPortLink(QSerialPort& port);

    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray takeAvailable() override;
    qsizetype dropStale() override;
    WaitResult waitForMore(int msecs) override;
    QString failureText() const override { return failure_; }
    // After the port has been opened anew: nothing from before it failed counts any more.
    void forgetPast();
    // Called when the port fails between exchanges too (a device unplugged while idle).
    void setFailureListener(std::function<void()> listener) {
        failureListener_ = std::move(listener);
    }

  private:
    // True when the port has failed; the port is then closed and the reason kept.
    bool checkFailed();
    // Reads what the port holds and keeps the newest of it.
    void drain();

    QSerialPort& port_;
    QString failure_;
    QByteArray kept_;
    // Characters that arrived between exchanges and were dropped to keep within the bound.
    qsizetype overflowed_ = 0;
    QTimer drainTimer_;
    std::function<void()> failureListener_;
};
