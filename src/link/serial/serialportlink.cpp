#include "serialportlink.h"

#include <QSerialPort>

bool SerialPortLink::isOpen() const { return port_.isOpen(); }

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
    if (!port_.isOpen())
        return {};
    return port_.readAll();
}

AnalyserLink::WaitResult SerialPortLink::waitForMore(int msecs) {
    if (!port_.isOpen())
        return WaitResult::Failed;
    if (port_.waitForReadyRead(msecs))
        return WaitResult::MoreArrived;
    return checkFailed() ? WaitResult::Failed : WaitResult::TimedOut;
}
