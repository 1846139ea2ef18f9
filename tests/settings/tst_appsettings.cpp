// The settings kept between runs: each written, read back by a fresh reader as a new run would.
#include "appsettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestAppSettings : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip();
    void foldersAreKeptPerKindOfFile();
    void goneFolderFallsBackToTheDefault();
    void nothingRememberedOnTheFirstRun();
};

void TestAppSettings::roundTrip() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    QDir(dir.path()).mkdir(QStringLiteral("sweeps"));
    {
        AppSettings settings(ini);
        settings.rememberFolderOf(AppSettings::FileKind::Sweep, dir.filePath(QStringLiteral("sweeps/dipole.swp")));
        settings.setMainWindowPosition(QPoint(120, 45));
        settings.setLastPort(QStringLiteral("/dev/ttyUSB1"));
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Sweep), dir.filePath(QStringLiteral("sweeps")));
    QCOMPARE(nextRun.mainWindowPosition(), std::optional<QPoint>(QPoint(120, 45)));
    QCOMPARE(nextRun.lastPort(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(nextRun.location(), QDir::toNativeSeparators(ini));
}

void TestAppSettings::foldersAreKeptPerKindOfFile() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    for (const char* name : {"sweeps", "tables", "pictures"})
        QDir(dir.path()).mkdir(QString::fromLatin1(name));
    {
        AppSettings settings(ini);
        settings.rememberFolderOf(AppSettings::FileKind::Sweep, dir.filePath(QStringLiteral("sweeps/a.swp")));
        settings.rememberFolderOf(AppSettings::FileKind::Csv, dir.filePath(QStringLiteral("tables/a.csv")));
        settings.rememberFolderOf(AppSettings::FileKind::Image, dir.filePath(QStringLiteral("pictures/a.png")));
        // A cancelled dialog leaves what was remembered.
        settings.rememberFolderOf(AppSettings::FileKind::Csv, QString());
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Sweep), dir.filePath(QStringLiteral("sweeps")));
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Csv), dir.filePath(QStringLiteral("tables")));
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Image), dir.filePath(QStringLiteral("pictures")));
}

void TestAppSettings::goneFolderFallsBackToTheDefault() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    QDir(dir.path()).mkdir(QStringLiteral("usb-stick"));
    AppSettings(ini).rememberFolderOf(AppSettings::FileKind::Image, dir.filePath(QStringLiteral("usb-stick/x.png")));
    QDir(dir.path()).rmdir(QStringLiteral("usb-stick"));
    QCOMPARE(AppSettings(ini).folderFor(AppSettings::FileKind::Image), AppSettings::defaultFolder());
}

void TestAppSettings::nothingRememberedOnTheFirstRun() {
    QTemporaryDir dir;
    const AppSettings firstRun(dir.filePath(QStringLiteral("quendral.ini")));
    QCOMPARE(firstRun.mainWindowPosition(), std::nullopt);
    QCOMPARE(firstRun.lastPort(), QString());
    QCOMPARE(firstRun.folderFor(AppSettings::FileKind::Sweep), AppSettings::defaultFolder());
    // Run from the build folder, the program's own folder is the default.
    QVERIFY(AppSettings::runFromBuildTree());
    QCOMPARE(AppSettings::defaultFolder(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
