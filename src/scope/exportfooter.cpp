#include "scope/exportfooter.h"

QString exportFooter(const QDateTime& when, const QString& version) {
    const QString program =
        version.isEmpty() ? QStringLiteral("Quendral") : QStringLiteral("Quendral ") + version;
    return program + QStringLiteral("   ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
