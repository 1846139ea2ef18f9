// The settings kept between runs: each written, read back by a fresh reader as a new run would.
#include "settings/appsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestAppSettings : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip();
    void sweepSetupRoundTrip_data();
    void sweepSetupRoundTrip();
    void sweepSetupThatCannotBeIsNotThere_data();
    void sweepSetupThatCannotBeIsNotThere();
    void foldersAreKeptPerKindOfFile();
    void goneFolderFallsBackToTheDefault();
    void nothingRememberedOnTheFirstRun();
    void hostileValuesAreTakenAsNotThere_data();
    void hostileValuesAreTakenAsNotThere();
    void settingsFileThatIsNotARegularFileIsLeftAlone();
    void settingsThatCannotBeWrittenAreTold();
    void feedlineRoundTrip();
    void feedlineReadLeniently_data();
    void feedlineReadLeniently();
};

void TestAppSettings::hostileValuesAreTakenAsNotThere_data() {
    QTest::addColumn<QByteArray>("ini");
    const QByteArray huge(10 * 1024 * 1024, 'A');
    QTest::newRow("a port name of 10 MB") << "[link]\nlastPort=/dev/" + huge + "\n";
    QTest::newRow("a port name one past the longest path")
        << "[link]\nlastPort=/" + QByteArray(AppSettings::LongestPath, 'p') + "\n";
    QTest::newRow("a port name that is a list")
        << QByteArray("[link]\nlastPort=/dev/ttyS0, /dev/ttyS1\n");
    QTest::newRow("a folder that is a file") << QByteArray("[folders]\nsweep=/etc/passwd\n");
    QTest::newRow("a folder given relatively") << QByteArray("[folders]\nsweep=.\n");
    QTest::newRow("a folder of 10 MB") << "[folders]\nsweep=/" + huge + "\n";
    QTest::newRow("a position that is text") << QByteArray("[mainWindow]\nposition=left\n");
    QTest::newRow("a position that is a number") << QByteArray("[mainWindow]\nposition=12\n");
    QTest::newRow("a position that is a size")
        << QByteArray("[mainWindow]\nposition=@Size(10 20)\n");
    QTest::newRow("a band plan region out of range") << QByteArray("[scope]\nbandPlanRegion=7\n");
    QTest::newRow("a band plan region of 10 MB") << "[scope]\nbandPlanRegion=" + huge + "\n";
}

void TestAppSettings::hostileValuesAreTakenAsNotThere() {
    // Each value is read as if nothing were there.
    QFETCH(QByteArray, ini);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quendral.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    const AppSettings settings(path);
    QCOMPARE(settings.lastPort(), QString());
    QCOMPARE(settings.folderFor(AppSettings::FileKind::Sweep), AppSettings::defaultFolder());
    QCOMPARE(settings.mainWindowPosition(), std::nullopt);
    QCOMPARE(settings.bandPlanRegion(), 1);
}

void TestAppSettings::settingsFileThatIsNotARegularFileIsLeftAlone() {
    // A named pipe would hold the program at its first read until something wrote into it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quendral.ini"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    AppSettings settings(path);
    QCOMPARE(settings.lastPort(), QString());
    settings.setLastPort(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(settings.lastPort(), QStringLiteral("/dev/ttyUSB0")); // for this run
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QVERIFY2(settings.problem().contains(QStringLiteral("is not a regular file")),
             qPrintable(settings.problem()));
}

void TestAppSettings::settingsThatCannotBeWrittenAreTold() {
    // Beneath a file, no settings file can be made, whoever runs the test.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("config")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppSettings settings(dir.filePath(QStringLiteral("config/Quendral/Quendral.conf")));
    settings.setBandPlanRegion(2);
    settings.setBandPlanRegion(3);
    const QString problem = settings.problem();
    QVERIFY2(problem.contains(QStringLiteral("cannot be written")), qPrintable(problem));
    QCOMPARE(problem.count(QStringLiteral("cannot be written")), 1);
}

void TestAppSettings::roundTrip() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    QDir(dir.path()).mkdir(QStringLiteral("sweeps"));
    {
        AppSettings settings(ini);
        settings.rememberFolderOf(AppSettings::FileKind::Sweep,
                                  dir.filePath(QStringLiteral("sweeps/dipole.swp")));
        settings.setMainWindowPosition(QPoint(120, 45));
        settings.setLastPort(QStringLiteral("/dev/ttyUSB1"));
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Sweep),
             dir.filePath(QStringLiteral("sweeps")));
    QCOMPARE(nextRun.mainWindowPosition(), std::optional<QPoint>(QPoint(120, 45)));
    QCOMPARE(nextRun.lastPort(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(nextRun.location(), QDir::toNativeSeparators(ini));
}

using Setup = AppSettings::SweepSetup;
Q_DECLARE_METATYPE(AppSettings::SweepSetup)

void TestAppSettings::sweepSetupRoundTrip_data() {
    QTest::addColumn<Setup>("setup");
    QTest::newRow("20 m typed, 1 kHz, linear") << Setup{std::pair(14000, 14350), 1, true};
    QTest::newRow("whole MHz, Auto, logarithmic") << Setup{std::pair(1000, 30000), 0, false};
    QTest::newRow("from 0 to the top, 100 kHz") << Setup{std::pair(0, 60000), 100, false};
    QTest::newRow("below 1 MHz") << Setup{std::pair(500, 600), 5, true};
}

void TestAppSettings::sweepSetupRoundTrip() {
    QFETCH(Setup, setup);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    QCOMPARE(AppSettings(ini).sweepSetup(), Setup{}); // nothing on the first run
    {
        AppSettings settings(ini);
        settings.setReadingsPerPoint(4);
        settings.setSweepSetup(setup);
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.sweepSetup(), setup);
    QCOMPARE(nextRun.readingsPerPoint(), 4); // beside the averaging, which it leaves alone
}

void TestAppSettings::sweepSetupThatCannotBeIsNotThere_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Setup>("read");
    const Setup none;
    QTest::newRow("an end not above the start")
        << QByteArray("[sweep]\nstartKHz=14350\nendKHz=14000\n") << none;
    QTest::newRow("an empty range") << QByteArray("[sweep]\nstartKHz=7000\nendKHz=7000\n") << none;
    QTest::newRow("a negative start")
        << QByteArray("[sweep]\nstartKHz=-1000\nendKHz=2000\n") << none;
    QTest::newRow("a start without an end") << QByteArray("[sweep]\nstartKHz=14000\n") << none;
    QTest::newRow("a range in MHz with decimals")
        << QByteArray("[sweep]\nstartKHz=14.0\nendKHz=14.35\n") << none;
    QTest::newRow("a range past any number")
        << QByteArray("[sweep]\nstartKHz=1000\nendKHz=99999999999999999999\n") << none;
    QTest::newRow("a range as a list")
        << QByteArray("[sweep]\nstartKHz=1000, 2000\nendKHz=3000\n") << none;
    QTest::newRow("a step that is text") << QByteArray("[sweep]\nstepKHz=fine\n") << none;
    QTest::newRow("a display that is neither") << QByteArray("[sweep]\ndisplay=polar\n") << none;
    // What can be read of the rest stands.
    QTest::newRow("a good step beside a bad range")
        << QByteArray("[sweep]\nstartKHz=9\nendKHz=x\nstepKHz=10\ndisplay=linear\n")
        << Setup{std::nullopt, 10, true};
}

void TestAppSettings::sweepSetupThatCannotBeIsNotThere() {
    QFETCH(QByteArray, ini);
    QFETCH(Setup, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quendral.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    QCOMPARE(AppSettings(path).sweepSetup(), read);
}

void TestAppSettings::foldersAreKeptPerKindOfFile() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    for (const char* name : {"sweeps", "tables", "pictures"})
        QDir(dir.path()).mkdir(QString::fromLatin1(name));
    {
        AppSettings settings(ini);
        settings.rememberFolderOf(AppSettings::FileKind::Sweep,
                                  dir.filePath(QStringLiteral("sweeps/a.swp")));
        settings.rememberFolderOf(AppSettings::FileKind::Csv,
                                  dir.filePath(QStringLiteral("tables/a.csv")));
        settings.rememberFolderOf(AppSettings::FileKind::Image,
                                  dir.filePath(QStringLiteral("pictures/a.png")));
        // A cancelled dialog leaves what was remembered.
        settings.rememberFolderOf(AppSettings::FileKind::Csv, QString());
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Sweep),
             dir.filePath(QStringLiteral("sweeps")));
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Csv), dir.filePath(QStringLiteral("tables")));
    QCOMPARE(nextRun.folderFor(AppSettings::FileKind::Image),
             dir.filePath(QStringLiteral("pictures")));
}

void TestAppSettings::goneFolderFallsBackToTheDefault() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    QDir(dir.path()).mkdir(QStringLiteral("usb-stick"));
    AppSettings(ini).rememberFolderOf(AppSettings::FileKind::Image,
                                      dir.filePath(QStringLiteral("usb-stick/x.png")));
    QDir(dir.path()).rmdir(QStringLiteral("usb-stick"));
    QCOMPARE(AppSettings(ini).folderFor(AppSettings::FileKind::Image),
             AppSettings::defaultFolder());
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

void TestAppSettings::feedlineRoundTrip() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("quendral.ini"));
    AppSettings::FeedlineSetup setup;
    setup.kind = AppSettings::FeedlineSetup::Kind::Measured;
    setup.cable = QStringLiteral("Aircell 7");
    setup.length = 32.8;
    setup.feet = true;
    // In the order typed, falling.
    setup.otherFirst = {30, 4.25};
    setup.otherSecond = {10, 2};
    setup.measured = {{1.5, 0.125}, {10, 0.5}, {29.95, 1.0625}};
    {
        AppSettings settings(ini);
        QCOMPARE(settings.feedline(), AppSettings::FeedlineSetup());
        settings.setFeedline(setup);
    }
    const AppSettings nextRun(ini);
    QCOMPARE(nextRun.feedline(), setup);
}

void TestAppSettings::feedlineReadLeniently_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("measuredPoints");
    const int measured = int(AppSettings::FeedlineSetup::Kind::Measured);
    const int none = int(AppSettings::FeedlineSetup::Kind::None);
    QTest::newRow("spaces and a trailing separator")
        << QByteArray("[feedline]\nkind=measured\nlength=30\nmeasured=\" 1  0.1; 2 0.2 ;\"\n")
        << measured << 30.0 << 2;
    QTest::newRow("a pair without its loss")
        << QByteArray("[feedline]\nkind=measured\nmeasured=\"1 0.1;2\"\n") << measured << 0.0 << 0;
    QTest::newRow("frequencies falling")
        << QByteArray("[feedline]\nkind=measured\nmeasured=\"2 0.1;1 0.2\"\n") << measured << 0.0
        << 0;
    QTest::newRow("a negative loss")
        << QByteArray("[feedline]\nkind=measured\nmeasured=\"1 0.1;2 -0.2\"\n") << measured << 0.0
        << 0;
    QTest::newRow("a loss that is no number")
        << QByteArray("[feedline]\nkind=measured\nmeasured=\"1 nan;2 0.2\"\n") << measured << 0.0
        << 0;
    QTest::newRow("a kind there is not")
        << QByteArray("[feedline]\nkind=sideways\nlength=12\n") << none << 12.0 << 0;
    QTest::newRow("a negative length") << QByteArray("[feedline]\nkind=cable\nlength=-3\n")
                                       << int(AppSettings::FeedlineSetup::Kind::Cable) << 0.0 << 0;
    QTest::newRow("a length of a million km")
        << QByteArray("[feedline]\nlength=1e9\n") << none << 0.0 << 0;
    QTest::newRow("a curve of 10 MB")
        << "[feedline]\nkind=measured\nmeasured=\"" + QByteArray(10 * 1024 * 1024, '1') + "\"\n"
        << measured << 0.0 << 0;
}

void TestAppSettings::feedlineReadLeniently() {
    QFETCH(QByteArray, ini);
    QFETCH(int, kind);
    QFETCH(double, length);
    QFETCH(int, measuredPoints);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quendral.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    const AppSettings::FeedlineSetup setup = AppSettings(path).feedline();
    QCOMPARE(int(setup.kind), kind);
    QCOMPARE(setup.length, length);
    QCOMPARE(int(setup.measured.size()), measuredPoints);
    if (measuredPoints == 2)
        QCOMPARE(setup.measured[1], (std::pair<double, double>(2, 0.2)));
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
