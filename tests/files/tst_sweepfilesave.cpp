#include "files/sweepfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SweepData sweepOf(int points) {
    SweepData data;
    for (int i = 0; i < points; ++i)
        data[i] = {1.0f + 0.001f * static_cast<float>(i), 1.25f};
    return data;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Sets a soft resource limit for the lifetime of the guard.
class LimitGuard {
  public:
    LimitGuard(int resource, rlim_t soft) : resource_(resource) {
        getrlimit(resource_, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = soft;
        setrlimit(resource_, &limit);
    }
    ~LimitGuard() { setrlimit(resource_, &saved_); }
    LimitGuard(const LimitGuard&) = delete;
    LimitGuard& operator=(const LimitGuard&) = delete;

  private:
    int resource_;
    rlimit saved_{};
};

// The lowest free file descriptor: a limit there makes every further open fail.
rlim_t lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY);
    ::close(fd);
    return static_cast<rlim_t>(fd);
}

enum class Failure { ReadOnlyFolder, NoFileHandles, FileSizeLimit, FileSizeLimitInFirstBlock };

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestSweepFileSave : public QObject {
    Q_OBJECT
  private slots:
    void writesTheFormat();
    void replacesALongerFile();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();
    void failureWithoutAnOldFile();
    void specialFilesAreLeftAlone();
};

void TestSweepFileSave::writesTheFormat() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.swp");
    const SweepFileSettings settings{false, "10", "60"};
    const SweepData data = sweepOf(1001);
    QCOMPARE(saveSweepFile(path, settings, data), QString());
    QCOMPARE(contentsOf(path), formatSweepFile(settings, data));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sweep.swp"});
}

void TestSweepFileSave::replacesALongerFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.swp");
    writeFile(path, QByteArray(100000, 'x'));
    const SweepFileSettings settings{true, " 1", "30"};
    QCOMPARE(saveSweepFile(path, settings, sweepOf(3)), QString());
    QCOMPARE(contentsOf(path), formatSweepFile(settings, sweepOf(3)));
}

void TestSweepFileSave::failureKeepsTheOldFile_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("points");
    QTest::newRow("read-only folder") << Failure::ReadOnlyFolder << 1001;
    QTest::newRow("no file handles left") << Failure::NoFileHandles << 1001;
    QTest::newRow("disk full part-way") << Failure::FileSizeLimit << SweepData::Columns;
    QTest::newRow("disk full at once") << Failure::FileSizeLimitInFirstBlock << 3;
}

void TestSweepFileSave::failureKeepsTheOldFile() {
    QFETCH(Failure, failure);
    QFETCH(int, points);
    if (failure == Failure::ReadOnlyFolder && ::geteuid() == 0)
        QSKIP("running as root, where folder permissions do not stop writing; the other rows fail "
              "the save "
              "by other means");

    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.swp");
    const QByteArray old = formatSweepFile({true, " 1", "30"}, sweepOf(500));
    writeFile(path, old);
    const SweepData data = sweepOf(points);

    QString error;
    switch (failure) {
    case Failure::ReadOnlyFolder:
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        error = saveSweepFile(path, {false, "10", "60"}, data);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        break;
    case Failure::NoFileHandles: {
        const LimitGuard noMoreFiles(RLIMIT_NOFILE, lowestFreeDescriptor());
        error = saveSweepFile(path, {false, "10", "60"}, data);
        break;
    }
    case Failure::FileSizeLimit:
    case Failure::FileSizeLimitInFirstBlock: {
        // Past the limit, write() fails with EFBIG, as on a full disk, once the signal is ignored.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        {
            const LimitGuard smallFiles(RLIMIT_FSIZE,
                                        failure == Failure::FileSizeLimit ? 64 * 1024 : 40);
            error = saveSweepFile(path, {false, "10", "60"}, data);
        }
        std::signal(SIGXFSZ, previous);
        break;
    }
    }

    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(path) && error.contains("not saved"), qPrintable(error));
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sweep.swp"});
    qInfo("%s", qPrintable(error));
}

void TestSweepFileSave::failureWithoutAnOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.swp");
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QString error;
    {
        const LimitGuard smallFiles(RLIMIT_FSIZE, 4096);
        error = saveSweepFile(path, {true, " 1", "30"}, sweepOf(SweepData::Columns));
    }
    std::signal(SIGXFSZ, previous);
    QVERIFY(!error.isEmpty());
    QVERIFY2(!QFile::exists(path), "a cut-short file was left behind");
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A save over a named pipe, a device or a folder would put a plain file in its place.
void TestSweepFileSave::specialFilesAreLeftAlone() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.swp");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.swp");
    QVERIFY(QDir(dir.path()).mkdir("folder.swp"));
    const QString pipeLink = dir.filePath("link.swp");
    QVERIFY(QFile::link("pipe.swp", pipeLink));
    for (const QString& path : {pipe, folder, pipeLink}) {
        const QString error = saveSweepFile(path, {true, " 1", "30"}, sweepOf(3));
        QVERIFY2(error.contains("not a regular file"), qPrintable(error));
    }
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo(pipeLink).isSymLink());
}

QTEST_GUILESS_MAIN(TestSweepFileSave)
#include "tst_sweepfilesave.moc"
