#include "files/atomicfile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemReason(int error, const QString& fallback) {
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
}

QString notRegularFile(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    // A symbolic link is written through to its target.
    if (S_ISLNK(status.st_mode) && ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    if (S_ISREG(status.st_mode))
        return QString();
    const char* what = S_ISDIR(status.st_mode)                              ? "a folder"
                       : S_ISFIFO(status.st_mode)                           ? "a named pipe"
                       : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                       : S_ISSOCK(status.st_mode)                           ? "a socket"
                                                                            : "a special file";
    return QStringLiteral("it is %1, not a regular file, and was left as it is")
        .arg(QLatin1String(what));
}
} // namespace

// QSaveFile alone can put a cut-short file in place of a good one: a short write sets no error
// and commit() neither checks the flush nor the sync. So every step is checked here, and any
// failure throws the new file away before the old one is touched.
QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // Saving puts a new file in the old one's place: a device, a pipe or a folder of that name
    // would be replaced by a plain file, so it is left alone.
    if (const QString special = notRegularFile(path); !special.isEmpty())
        return special;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();

    errno = 0;
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason =
            written < 0
                ? file.errorString()
                : systemReason(
                      errno,
                      QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
                          .arg(written)
                          .arg(bytes.size()));
        file.cancelWriting();
        return reason;
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Space the file system only promised shows up missing here on some file systems.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString reason =
            systemReason(errno, QStringLiteral("the data could not be written to the disk"));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
