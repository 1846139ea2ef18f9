#include "appsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString folderKey(AppSettings::FileKind kind) {
    switch (kind) {
    case AppSettings::FileKind::Sweep:
        return QStringLiteral("folders/sweep");
    case AppSettings::FileKind::Csv:
        return QStringLiteral("folders/csv");
    case AppSettings::FileKind::Image:
        return QStringLiteral("folders/image");
    }
    return {};
}

const QString PositionKey = QStringLiteral("mainWindow/position");
const QString LastPortKey = QStringLiteral("link/lastPort");
const QString BandPlanKey = QStringLiteral("scope/bandPlanRegion");
} // namespace

AppSettings::AppSettings()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Quendral"), QStringLiteral("Quendral"))) {}

AppSettings::AppSettings(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

AppSettings::~AppSettings() = default;

QString AppSettings::folderFor(FileKind kind) const {
    const QString remembered = settings_->value(folderKey(kind)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return defaultFolder();
}

void AppSettings::rememberFolderOf(FileKind kind, const QString& chosenPath) {
    if (chosenPath.isEmpty())
        return;
    settings_->setValue(folderKey(kind), QFileInfo(chosenPath).absolutePath());
    settings_->sync();
}

std::optional<QPoint> AppSettings::mainWindowPosition() const {
    const QVariant stored = settings_->value(PositionKey);
    if (!stored.canConvert<QPoint>() || stored.isNull())
        return std::nullopt;
    return stored.toPoint();
}

void AppSettings::setMainWindowPosition(QPoint topLeft) {
    settings_->setValue(PositionKey, topLeft);
    settings_->sync();
}

int AppSettings::bandPlanRegion() const {
    const int region = settings_->value(BandPlanKey, 1).toInt();
    return region >= 1 && region <= 3 ? region : 1;
}

void AppSettings::setBandPlanRegion(int region) {
    settings_->setValue(BandPlanKey, region);
    settings_->sync();
}

QString AppSettings::lastPort() const { return settings_->value(LastPortKey).toString(); }

void AppSettings::setLastPort(const QString& portName) {
    settings_->setValue(LastPortKey, portName);
    settings_->sync();
}

QString AppSettings::location() const { return QDir::toNativeSeparators(settings_->fileName()); }

bool AppSettings::runFromBuildTree() {
    // A build folder holds CMake's cache a few levels above its programs; an installed program's
    // folder (/usr/bin, ~/.local/bin) never does, whoever may write there.
    QDir folder(QCoreApplication::applicationDirPath());
    for (int level = 0; level < 4; ++level) {
        if (folder.exists(QStringLiteral("CMakeCache.txt")))
            return true;
        if (!folder.cdUp())
            break;
    }
    return false;
}

QString AppSettings::defaultFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty() && runFromBuildTree() && QFileInfo(program).isWritable())
        return program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
