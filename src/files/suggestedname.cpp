#include "files/suggestedname.h"

QString suggestedFileName(QDate measured, double startMHz, double endMHz, QStringView suffix) {
    // QString::number writes the full stop whatever the locale, as the sweep files do.
    return QStringLiteral("sweep %1 %2-%3.%4")
        .arg(measured.toString(Qt::ISODate), QString::number(startMHz, 'f', 3),
             QString::number(endMHz, 'f', 3), suffix.toString());
}
