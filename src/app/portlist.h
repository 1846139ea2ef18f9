#pragma once

#include <QList>
#include <QString>

#include <optional>

// A serial port as the system describes it, for the user to choose the analyser's port by.
struct PortEntry {
    QString path;         // /dev/ttyUSB0, COM3
    QString description;  // "FT232R USB UART"
    QString manufacturer; // "FTDI"
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
};

namespace portlist {
// The serial ports the system knows now, in name order.
QList<PortEntry> systemPorts();
// One line for the list: "/dev/ttyUSB0   FT232R USB UART, FTDI, USB 0403:6001".
QString describe(const PortEntry& entry);
// The row to select first: the remembered port's, else the first USB adapter's, else the first.
int preferredRow(const QList<PortEntry>& entries, const QString& remembered);
} // namespace portlist
