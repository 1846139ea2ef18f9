#include "appsettings.h"

#include <QSettings>

namespace appsettings {

namespace {
QSettings store() {
    return QSettings(QStringLiteral("Quendral"), QStringLiteral("Quendral"));
}
const QString BandPlanKey = QStringLiteral("scope/bandPlanRegion");
} // namespace

int bandPlanRegion() {
    const int region = store().value(BandPlanKey, 1).toInt();
    return region >= 1 && region <= 3 ? region : 1;
}

void setBandPlanRegion(int region) {
    store().setValue(BandPlanKey, region);
}

} // namespace appsettings
