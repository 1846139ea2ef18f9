#include "link/serial/serialportlink.h"

#include <QSerialPort>

SerialPortLink::SerialPortLink(QSerialPort& port) : port_(port) {
    // Unlimited, the port's buffer takes a large block for every few characters that come in
    // while nobody reads, and keeps every block. Limited, it stops taking characters when full,
    // and the driver holds them.
    port_.setReadBufferSize(KeptBetweenExchanges);
    drainTimer_.setSingleShot(true);
    drainTimer_.setInterval(DrainIntervalMs);
    QObject::connect(&drainTimer_, &QTimer::timeout, &drainTimer_, [this] { drain(); });
    QObject::connect(&port_, &QSerialPort::readyRead, &drainTimer_, [this] {
        if (!drainTimer_.isActive())
            drainTimer_.start();
    });
    QObject::connect(
        &port_, &QSerialPort::errorOccurred, &drainTimer_,
        [this](QSerialPort::SerialPortError error) {
            if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) &&
                port_.isOpen() && checkFailed() && failureListener_)
                failureListener_();
        });
}

void SerialPortLink::forgetPast() {
    drainTimer_.stop();
    kept_.clear();
    overflowed_ = 0;
    failure_.clear();
}

bool SerialPortLink::isOpen() const {
    return port_.isOpen();
}

bool SerialPortLink::checkFailed() {
    switch (port_.error()) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    // Pseudo-terminals and some adapters refuse control-line requests; that is no failure.
    case QSerialPort::UnsupportedOperationError:
        port_.clearError();
        return false;
    default:
        break;
    }
    // A hung-up device keeps reporting errors until the port is closed, so close it now.
    const auto error = port_.error();
    failure_ = error == QSerialPort::ReadError || error == QSerialPort::ResourceError
                   ? QStringLiteral("the device has gone (unplugged or switched off)")
                   : port_.errorString();
    port_.clearError();
    port_.close();
    return true;
}

bool SerialPortLink::write(const QByteArray& bytes) {
    if (!port_.isOpen())
        return false;
    if (port_.write(bytes) != bytes.size()) {
        checkFailed();
        return false;
    }
    // Hand the bytes to the driver now rather than at the next event loop turn.
    port_.flush();
    return !checkFailed();
}

QByteArray SerialPortLink::takeAvailable() {
    QByteArray taken = std::move(kept_);
    kept_.clear();
    if (port_.isOpen())
        taken += port_.readAll();
    return taken;
}

qsizetype SerialPortLink::dropStale() {
    // What the driver holds and the port has not taken in yet counts as well.
    drainTimer_.stop();
    drain();
    const qsizetype dropped = kept_.size() + overflowed_;
    kept_.clear();
    overflowed_ = 0;
    return dropped;
}

void SerialPortLink::drain() {
    if (!port_.isOpen())
        return;
    qsizetype read = 0;
    for (;;) {
        const QByteArray more = port_.readAll();
        read += more.size();
        kept_ += more;
        if (kept_.size() > KeptBetweenExchanges) {
            overflowed_ += kept_.size() - KeptBetweenExchanges;
            kept_.remove(0, kept_.size() - KeptBetweenExchanges);
        }
        if (read >= DrainLimitBytes || !port_.waitForReadyRead(0))
            break;
    }
    // An empty look at the port is no failure; a real one is found by the next exchange.
    if (port_.error() == QSerialPort::TimeoutError)
        port_.clearError();
}

AnalyserLink::WaitResult SerialPortLink::waitForMore(int msecs) {
    if (!port_.isOpen())
        return WaitResult::Failed;
    if (port_.waitForReadyRead(msecs))
        return WaitResult::MoreArrived;
    return checkFailed() ? WaitResult::Failed : WaitResult::TimedOut;
}
