#include "atomicfile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
QString systemReason(int error, const QString& fallback) {
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
}
} // namespace

// QSaveFile alone can put a cut-short file in place of a good one: a short write sets no error
// and commit() neither checks the flush nor the sync. So every step is checked here, and any
// failure throws the new file away before the old one is touched.
QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();

    errno = 0;
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason = written < 0
            ? file.errorString()
            : systemReason(errno, QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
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
        const QString reason = systemReason(errno, QStringLiteral("the data could not be written to the disk"));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

