#pragma once

#include "analysis/bandtable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The band table as the report window shows it, as text for the clipboard, and as CSV.
namespace bandtabletext {

QStringList headers();
// The cells of one row, in the order of headers().
QStringList cells(const bandtable::Row& row);
// A header line and a line a band, cells separated by tabs.
QString text(const std::vector<bandtable::Row>& rows);
// A header line of plain names and a line a band, numbers with a full stop and no unit.
QByteArray csv(const std::vector<bandtable::Row>& rows);

} // namespace bandtabletext
