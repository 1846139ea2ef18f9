/*
 * Reads the system's serial ports into PortEntry values, words each as one line and picks the row
 * to start on. preferredRow() returns an index into the list it is given, so the rows shown must
 * keep that list's order.
 */
#include "app/portlist.h"

#include <QSerialPortInfo>

#include <algorithm>

QList<PortEntry> portlist::systemPorts() {
    QList<PortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortEntry entry{info.systemLocation(), info.description(), info.manufacturer(), {}, {}};
        // An id the system does not report stays unset rather than 0; preferredRow() takes a set
        // vendor id as the mark of a USB adapter.
        if (info.hasVendorIdentifier())
            entry.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            entry.productId = info.productIdentifier();
        entries << entry;
    }
    // Plain string order: /dev/ttyUSB10 comes before /dev/ttyUSB2.
    std::sort(entries.begin(), entries.end(),
              [](const PortEntry& a, const PortEntry& b) { return a.path < b.path; });
    return entries;
}

QString portlist::describe(const PortEntry& entry) {
    QStringList facts;
    if (!entry.description.trimmed().isEmpty())
        facts << entry.description.trimmed();
    // A manufacturer that merely repeats the description is left out.
    if (!entry.manufacturer.trimmed().isEmpty() &&
        entry.manufacturer.trimmed() != entry.description.trimmed())
        facts << entry.manufacturer.trimmed();
    if (entry.vendorId && entry.productId)
        facts << QStringLiteral("USB %1:%2")
                     .arg(*entry.vendorId, 4, 16, QLatin1Char('0'))
                     .arg(*entry.productId, 4, 16, QLatin1Char('0'));
    return facts.isEmpty() ? entry.path
                           : entry.path + QStringLiteral("   ") + facts.join(QStringLiteral(", "));
}

int portlist::preferredRow(const QList<PortEntry>& entries, const QString& remembered) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].path == remembered)
            return static_cast<int>(i);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].vendorId)
            return static_cast<int>(i);
    // -1 stands for no row at all.
    return entries.isEmpty() ? -1 : 0;
}
