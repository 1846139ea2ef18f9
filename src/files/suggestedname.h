#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The name the save and export dialogs offer for a sweep: "sweep 2026-12-17 14.000-14.350.swp",
// from the date the sweep was measured, its range in MHz with three decimals and the file's
// suffix ("swp", "csv", "png").
QString suggestedFileName(QDate measured, double startMHz, double endMHz, QStringView suffix);
