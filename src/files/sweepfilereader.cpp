#include "files/linereader.h"
#include "files/sweepfile.h"
#include "numbertext/textformat.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace {

constexpr qsizetype FirstLineKeep = 11;      // one more than "SWEEP FILE": enough to tell it apart
constexpr qsizetype SettingsLineKeep = 4096; // the writer's settings line has at most 50
constexpr qsizetype DataLineKeep = 29;       // frequency in 1-14, value in 15-29, the rest ignored

// Blanks removed at both ends; other white space is kept.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// A number that single precision cannot hold reads as 0, as a field without a number does.
float toSingle(double value) {
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())
               ? static_cast<float>(value)
               : 0.0f;
}

float readField(const QByteArray& line, qsizetype from, qsizetype length) {
    if (line.size() <= from)
        return 0.0f;
    const qsizetype size = std::min(length, line.size() - from);
    return toSingle(textformat::readNumber(QString::fromLatin1(line.constData() + from, size)));
}

SweepFileSettings readSettings(const QByteArray& line) {
    const QString text = QString::fromLatin1(line);
    SweepFileSettings settings;
    settings.linear = text.startsWith(QLatin1String("LIN"));
    settings.startText = trimBlanks(text.mid(4, 5));
    settings.endText = trimBlanks(text.mid(9));
    // The form of a typed range: whole kHz, the end marked as such.
    static const QRegularExpression startKHz(QStringLiteral("^[0-9]{1,5}$"));
    static const QRegularExpression endKHz(QStringLiteral("^([0-9]{1,5}) kHz$"));
    const QRegularExpressionMatch end = endKHz.match(settings.endText);
    if (end.hasMatch() && startKHz.match(settings.startText).hasMatch()) {
        settings.startText = textformat::generalForm(settings.startText.toInt() / 1000.0);
        settings.endText = textformat::generalForm(end.captured(1).toInt() / 1000.0);
        settings.typedRange = true;
    }
    return settings;
}

// The start of a line as it may be shown: printable ASCII as it is, other bytes as \xNN.
QString shownText(const QByteArray& bytes) {
    QString out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// Why a file whose first line was read is not a sweep file.
QString firstLineDetails(const QString& file, bool haveFirst, const LineReader::Line& line) {
    const QString start = QStringLiteral("%1 is not a sweep file: ").arg(file);
    if (!haveFirst)
        return start + QStringLiteral("it is empty.");
    return start + QStringLiteral("line 1 %1 \"%2\", not \"SWEEP FILE\".")
                       .arg(line.cut ? QStringLiteral("begins") : QStringLiteral("is"),
                            shownText(line.text));
}

// `name` is how messages refer to the file: its path, or nothing for a plain device.
LoadOutcome parse(QIODevice& device, const QString& name) {
    const QString subject = name.isEmpty() ? QStringLiteral("the sweep file")
                                           : QStringLiteral("the sweep file ") + name;
    const QString file =
        name.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file ") + name;
    LoadOutcome outcome;
    LineReader reader(device);
    LineReader::Line line;
    auto readFailed = [&] {
        outcome.error = QStringLiteral("Cannot read %1: %2").arg(subject, device.errorString());
        return outcome;
    };

    const bool haveFirst = reader.next(FirstLineKeep, line, LineReader::Overlong::Stop);
    if (reader.failed())
        return readFailed();
    if (!haveFirst || line.cut || line.text != "SWEEP FILE") {
        outcome.error = invalidSweepFileText();
        outcome.details = firstLineDetails(file, haveFirst, line);
        outcome.kind = LoadOutcome::Kind::InvalidFormat;
        return outcome;
    }

    const bool haveSettings = reader.next(SettingsLineKeep, line);
    if (reader.failed())
        return readFailed();
    if (!haveSettings) {
        outcome.error =
            invalidSweepFileText() + QStringLiteral(": the file ends before its settings line");
        outcome.details =
            QStringLiteral("%1 ends after line 1, before its settings line.").arg(file);
        outcome.kind = LoadOutcome::Kind::InvalidFormat;
        return outcome;
    }

    SweepFileContents contents;
    contents.settings = readSettings(line.text);
    int column = 0;
    for (; column < SweepData::Columns && reader.next(DataLineKeep, line); ++column) {
        contents.data[column].frequencyMHz = readField(line.text, 0, 14);
        contents.data[column].value = readField(line.text, 14, 15);
    }
    // Past the table, a glance at the next line's first character says whether there is more.
    if (column == SweepData::Columns)
        contents.moreThanTable = reader.next(0, line, LineReader::Overlong::Stop);
    if (reader.failed())
        return readFailed();
    outcome.kind = LoadOutcome::Kind::Loaded;
    outcome.contents = std::move(contents);
    return outcome;
}

} // namespace

LoadOutcome parseSweepFile(QIODevice& device) {
    return parse(device, QString());
}

LoadOutcome parseSweepFile(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, QString());
}

namespace {
// Why a path that does not lead to a file cannot be opened: that it does not exist, or the
// system's own reason (a loop of symbolic links, a folder that may not be searched...).
QString missingReason(const QString& path) {
    struct stat status {};
    const int error = ::stat(QFile::encodeName(path).constData(), &status) == 0 ? 0 : errno;
    if (error == 0 || error == ENOENT)
        return QStringLiteral("it does not exist");
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

LoadOutcome loadSweepFile(const QString& path) {
    LoadOutcome outcome;
    const QFileInfo info(path);
    if (!info.exists()) {
        outcome.error =
            QStringLiteral("Cannot open the sweep file %1: %2").arg(path, missingReason(path));
        return outcome;
    }
    // A device or a pipe might never end, or block the open.
    if (!info.isFile()) {
        outcome.error = QStringLiteral("Cannot open the sweep file %1: it is not a file").arg(path);
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error =
            QStringLiteral("Cannot open the sweep file %1: %2").arg(path, file.errorString());
        return outcome;
    }
    return parse(file, path);
}
