#include "files/atomicfile.h"
#include "files/sweepfile.h"

QString saveSweepFile(const QString& path, const SweepFileSettings& settings,
                      const SweepData& data) {
    const QString reason = writeFileAtomically(path, formatSweepFile(settings, data));
    if (reason.isEmpty())
        return reason;
    return QStringLiteral(
               "The sweep file %1 was not saved: %2. Any earlier file of that name is unchanged.")
        .arg(path, reason);
}
