#pragma once

#include <QDateTime>
#include <QString>

// The line under an exported picture of the scope: "Quendral 1.2   2026-12-16 21:50".
QString exportFooter(const QDateTime& when, const QString& version);
