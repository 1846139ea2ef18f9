/*
 * Checks what the sweep file reader accepts, what it refuses and with which message. Tables of
 * byte strings go straight to parseSweepFile(), whose outcome holds either contents or an error
 * with a kind. The first line is matched strictly and a settings line must follow, but after that
 * odd input is read as zeros or cut at fixed character positions instead of being refused. Further
 * tests cover the table's size limit and how far a device is read. The last ones go through
 * loadSweepFile() with real files, a pipe, a folder and symbolic links in temporary folders.
 */
#include "files/sweepfile.h"

#include <QBuffer>
#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Adds a valid first line with CR LF. Cases about other line ends or a damaged first line build
// their bytes themselves.
QByteArray withHeader(const QByteArray& settingsAndData) {
    return "SWEEP FILE\r\n" + settingsAndData;
}

// Data lines whose frequency is the column number plus one, so each line is recognisable.
QByteArray dataLines(int count) {
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QByteArray::number(i + 1) + ".00000000    " + QByteArray::number(i % 10) +
                 ".50000000\r\n";
    return lines;
}

} // namespace

class TestSweepFileLoad : public QObject {
    Q_OBJECT
  private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void tableLimit_data();
    void tableLimit();
    void stopsReadingAtTheTableEnd();
    void fromDisk();
    void missingFile();
    void notAFile();
    void linkReasons_data();
    void linkReasons();
};

void TestSweepFileLoad::accepted_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<QPointF>>("points"); // columns from 0; every later column must be 0
    QTest::addColumn<int>("pointCount");

    static const char binary[] = "LIN\0 1   30\r\n\0\xff\x80\r\n2.5\0          7\r\n";
    const QByteArray oneLine = "1.50000000    2.25000000\r\n";
    QTest::newRow("LIN") << withHeader("LIN  1   30\r\n" + oneLine) << true << "1"
                         << "30" << QList<QPointF>{{1.5, 2.25}} << 1;
    QTest::newRow("LOG") << withHeader("LOG 10   60\r\n" + oneLine) << false << "10"
                         << "60" << QList<QPointF>{{1.5, 2.25}} << 1;
    // Only the exact letters LIN at the very start mean linear. Anything else, even a blank before
    // them, is read as logarithmic and not refused.
    QTest::newRow("lower-case lin is logarithmic") << withHeader("lin  1   30\r\n") << false << "1"
                                                   << "30" << QList<QPointF>{} << 0;
    QTest::newRow("other text is logarithmic") << withHeader("XYZ  1   30\r\n") << false << "1"
                                               << "30" << QList<QPointF>{} << 0;
    QTest::newRow("LIN only in front counts") << withHeader(" LIN 1   30\r\n") << false << "1"
                                              << "30" << QList<QPointF>{} << 0;
    // Character 4 is skipped as a separator and the start text begins at character 5, so LINEAR
    // gives the start "AR" and no end.
    QTest::newRow("LINEAR starts with LIN") << withHeader("LINEAR\r\n") << true << "AR"
                                            << "" << QList<QPointF>{} << 0;
    // An empty settings line is still a settings line. Only a file that stops before it is
    // refused, as rejected_data() shows.
    QTest::newRow("empty settings line") << withHeader("\r\n" + oneLine) << false << ""
                                         << "" << QList<QPointF>{{1.5, 2.25}} << 1;
    // The reader hands over the texts as found and does not check them against a list of entries.
    QTest::newRow("start not in the lists") << withHeader("LOG 75   80\r\n") << false << "75"
                                            << "80" << QList<QPointF>{} << 0;
    // The end text begins at character 10 and is trimmed at both ends, while the blanks inside it
    // stay.
    QTest::newRow("end text runs to the line end")
        << withHeader("LOG 10   60  x \r\n") << false << "10"
        << "60  x" << QList<QPointF>{} << 0;
    QTest::newRow("settings line without a line end") << withHeader("LIN  1   30") << true << "1"
                                                      << "30" << QList<QPointF>{} << 0;
    QTest::newRow("header only: all-zero table") << withHeader("LIN  1   30\r\n") << true << "1"
                                                 << "30" << QList<QPointF>{} << 0;
    // pointCount() ends at the first frequency of 0, here column 0, so it is 0 although both lines
    // are in the table. Stored columns and counted points are therefore checked separately.
    QTest::newRow("frequency 0 in column 0 is stored, later lines too")
        << withHeader("LIN  1   30\r\n0.00000000    3.00000000\r\n1.00000000    4.00000000\r\n")
        << true << "1"
        << "30" << QList<QPointF>{{0, 3}, {1, 4}} << 0;
    // A blank line takes up a column as 0, 0. Skipping it would move the third line to column 1
    // and raise the count to 2.
    QTest::newRow("blank data line stored, count stops there")
        << withHeader("LOG  1    2\r\n1.00000000    2.00000000\r\n\r\n3.00000000    4.00000000\r\n")
        << false << "1"
        << "2" << QList<QPointF>{{1, 2}, {0, 0}, {3, 4}} << 1;
    // Three letters and eleven blanks fill the frequency field, so the 5 is still read as the
    // value of that column.
    QTest::newRow("no number in front reads as frequency 0")
        << withHeader("LOG  1    2\r\nabc           5\r\n2.00000000    1.00000000\r\n") << false
        << "1"
        << "2" << QList<QPointF>{{0, 5}, {2, 1}} << 0;
    // The line is cut by position, not at blanks: the first 14 characters are 12.34567890123 and
    // the remaining 456 becomes the value.
    QTest::newRow("frequency only up to character 14")
        << withHeader("LIN  1   30\r\n12.34567890123456\r\n") << true << "1"
        << "30" << QList<QPointF>{{float(12.34567890123), 456}} << 1;
    // The value field is characters 15 to 29, so 15 of the 18 digits are read and 678 is dropped.
    QTest::newRow("value only up to character 29")
        << withHeader("LIN  1   30\r\n1             123456789012345678\r\n") << true << "1"
        << "30" << QList<QPointF>{{1, float(123456789012345.0)}} << 1;
    // Reading a number stops at the first text that does not belong to it, so "1.5 x" gives 1.5.
    // The last line counts without a line end.
    QTest::newRow("last line without a line end")
        << withHeader("LIN  1   30\r\n1.5 x         2.5") << true << "1"
        << "30" << QList<QPointF>{{1.5, 2.5}} << 1;
    QTest::newRow("LF line ends")
        << QByteArray(
               "SWEEP FILE\nLIN  1   30\n1.00000000    2.00000000\n3.00000000    4.00000000\n")
        << true << "1"
        << "30" << QList<QPointF>{{1, 2}, {3, 4}} << 2;
    QTest::newRow("CR line ends")
        << QByteArray(
               "SWEEP FILE\rLIN  1   30\r1.00000000    2.00000000\r3.00000000    4.00000000\r")
        << true << "1"
        << "30" << QList<QPointF>{{1, 2}, {3, 4}} << 2;
    // The first CR ends the settings line and the CR LF after it ends an empty line, which becomes
    // column 0.
    QTest::newRow("CR CR LF is an empty line between")
        << withHeader("LIN  1   30\r\r\n1.00000000    2.00000000\r\n") << true << "1"
        << "30" << QList<QPointF>{{0, 0}, {1, 2}} << 0;
    // Only CR followed by LF is one line end. In the reverse order each ends a line, so an empty
    // column 0 appears here too.
    QTest::newRow("LF CR is two line ends")
        << withHeader("LIN  1   30\n\r1.00000000    2.00000000\r\n") << true << "1"
        << "30" << QList<QPointF>{{0, 0}, {1, 2}} << 0;
    // The largest float is about 3.4e38, so 1e39 and 9e99 become 0 instead of infinity, while 3e38
    // is kept. Each field is judged alone: 1.5 stays although its value is out of range.
    QTest::newRow("numbers single precision cannot hold read as 0")
        << withHeader("LIN  1   30\r\n9e99          1e39\r\n1.5           -9e99\r\n3e38          "
                      "-3e38\r\n")
        << true << "1"
        << "30" << QList<QPointF>{{0, 0}, {1.5, 0}, {3e38, -3e38}} << 0;
    QTest::newRow("binary bytes") << withHeader(QByteArray(binary, sizeof binary - 1)) << true
                                  << "1"
                                  << "30" << QList<QPointF>{{0, 0}, {2.5, 7}} << 0;
    // Of three million digits the first 14 make the frequency and the next 15 the value. The rest
    // is skipped up to the line end, so the following line is column 1.
    QTest::newRow("a very long line costs one column")
        << withHeader("LIN  1   30\r\n" + QByteArray(3'000'000, '7') +
                      "\r\n2.00000000    1.00000000\r\n")
        << true << "1"
        << "30" << QList<QPointF>{{77777777777777.0, float(777777777777777.0)}, {2, 1}} << 2;
}

void TestSweepFileLoad::accepted() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, linear);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QList<QPointF>, points);
    QFETCH(int, pointCount);

    const LoadOutcome outcome = parseSweepFile(bytes);
    // Has to come before the contents are dereferenced below, and it prints the reader's message
    // when a row is refused.
    QVERIFY2(outcome.contents, qPrintable(outcome.error));
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(outcome.kind, LoadOutcome::Kind::Loaded);
    const SweepFileContents& contents = *outcome.contents;
    QCOMPARE(contents.settings.linear, linear);
    QCOMPARE(contents.settings.startText, start);
    QCOMPARE(contents.settings.endText, end);
    // Goes through the whole table, so a stray number behind the expected points is found as well.
    for (int i = 0; i < SweepData::Columns; ++i) {
        const QPointF expected = i < points.size() ? points[i] : QPointF();
        // Both sides are compared as float, because that is what the table holds and the expected
        // numbers are doubles. The != asks for equality, where QCOMPARE on floats allows a small
        // relative difference.
        if (contents.data[i].frequencyMHz != float(expected.x()) ||
            contents.data[i].value != float(expected.y()))
            QFAIL(qPrintable(QStringLiteral("column %1 holds %2, %3 instead of %4, %5")
                                 .arg(i)
                                 .arg(double(contents.data[i].frequencyMHz))
                                 .arg(double(contents.data[i].value))
                                 .arg(expected.x())
                                 .arg(expected.y())));
    }
    QCOMPARE(contents.data.pointCount(), pointCount);
}

void TestSweepFileLoad::rejected_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // Two messages are told apart: a wrong first line, and a right first line with nothing after
    // it.
    const QString invalid = "Invalid sweep file format";
    const QString noSettings = "Invalid sweep file format: the file ends before its settings line";
    const QByteArray rest = "LIN  1   30\r\n1.50000000    2.25000000\r\n";
    QTest::newRow("lower case") << "sweep file\r\n" + rest << invalid;
    QTest::newRow("trailing blank") << "SWEEP FILE \r\n" + rest << invalid;
    QTest::newRow("leading blank") << " SWEEP FILE\r\n" + rest << invalid;
    QTest::newRow("cut short") << "SWEEP FIL\r\n" + rest << invalid;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBFSWEEP FILE\r\n" + rest << invalid;
    // Ten letters, the NUL, CR and LF make 13 bytes. Without the length the array would end at the
    // NUL and the case would test a different file.
    QTest::newRow("NUL after it") << QByteArray("SWEEP FILE\0\r\n", 13) + rest << invalid;
    QTest::newRow("empty first line") << "\r\nSWEEP FILE\r\n" + rest << invalid;
    QTest::newRow("empty file") << QByteArray() << invalid;
    // The first line starts correctly but never ends, so a match on its beginning alone would
    // wrongly accept it.
    QTest::newRow("endless first line") << "SWEEP FILE" + QByteArray(2'000'000, 'x') << invalid;
    QTest::newRow("ends after line 1") << QByteArray("SWEEP FILE\r\n") << noSettings;
    // A first line without a line end is still recognised, so the message is about the missing
    // settings line and not about the format in general.
    QTest::newRow("ends within line 1") << QByteArray("SWEEP FILE") << noSettings;
    QTest::newRow("ends after line 1, LF") << QByteArray("SWEEP FILE\n") << noSettings;
}

void TestSweepFileLoad::rejected() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const LoadOutcome outcome = parseSweepFile(bytes);
    QVERIFY(!outcome.contents);
    QCOMPARE(outcome.kind, LoadOutcome::Kind::InvalidFormat);
    QCOMPARE(outcome.error, error);
}

void TestSweepFileLoad::tableLimit_data() {
    QTest::addColumn<int>("lines");
    // The three counts lie at the limit, one line over it and far over it, to catch an error of
    // one in either direction.
    QTest::newRow("exactly 65001") << 65001;
    QTest::newRow("one more") << 65002;
    QTest::newRow("many more") << 80000;
}

void TestSweepFileLoad::tableLimit() {
    QFETCH(int, lines);
    const LoadOutcome outcome = parseSweepFile(withHeader("LIN  1   60\r\n" + dataLines(lines)));
    QVERIFY(outcome.contents);
    const SweepData& data = outcome.contents->data;
    QCOMPARE(data.pointCount(), SweepData::Columns);
    // Lines beyond the table are not an error: the sweep loads and moreThanTable tells that some
    // were left out. An exactly full table must not set it.
    QCOMPARE(outcome.contents->moreThanTable, lines > SweepData::Columns);
    for (int i = 0; i < SweepData::Columns; ++i) {
        // The frequency is the column number plus one, so a lost, doubled or shifted line shows at
        // the first column it affects.
        QCOMPARE(data[i].frequencyMHz, float(i + 1));
        QCOMPARE(data[i].value, float(i % 10) + 0.5f);
    }
}

void TestSweepFileLoad::stopsReadingAtTheTableEnd() {
    QByteArray bytes = withHeader("LIN  1   60\r\n" + dataLines(SweepData::Columns));
    // Taken before the padding is added, so it marks the byte just after the last line that fits.
    const qsizetype tableEnd = bytes.size();
    // Eight MiB of line feeds are as many empty lines, which a reader that went on to the end
    // would have to pass through.
    bytes += QByteArray(8 * 1024 * 1024, '\n');
    // QBuffer works on this same array, so bytes has to be complete before the device is opened
    // and must outlive it.
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const LoadOutcome outcome = parseSweepFile(device);
    QVERIFY(outcome.contents);
    QVERIFY(outcome.contents->moreThanTable);
    // The extra 1 MiB leaves room for reading in blocks, yet is far less than the 8 MiB that
    // follow the table.
    QVERIFY2(device.pos() < tableEnd + 1024 * 1024, "read on past the table's last line");
}

void TestSweepFileLoad::fromDisk() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sweep.swp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SWEEP FILE\nLOG 10   60\n10.00000000   0.50000000\n");
    // Closing writes out what QFile still buffers; without it the load could see an empty or
    // partial file.
    file.close();

    const LoadOutcome outcome = loadSweepFile(path);
    QVERIFY2(outcome.contents, qPrintable(outcome.error));
    QCOMPARE(outcome.contents->settings.linear, false);
    QCOMPARE(outcome.contents->data.pointCount(), 1);
    QCOMPARE(outcome.contents->data[0].value, 0.5f);

    // Opening with WriteOnly alone empties the existing file, so nothing of the first sweep is
    // left behind the new text.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a sweep\r\n");
    file.close();
    QCOMPARE(loadSweepFile(path).error, QString("Invalid sweep file format"));
}

// The folder exists and the file does not. The kind must be Unreadable, not InvalidFormat, and the
// message must name the path.
void TestSweepFileLoad::missingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("absent.swp");
    const LoadOutcome outcome = loadSweepFile(path);
    QVERIFY(!outcome.contents);
    QCOMPARE(outcome.kind, LoadOutcome::Kind::Unreadable);
    QVERIFY2(outcome.error.contains(path), qPrintable(outcome.error));
}

// A folder or a pipe is refused at once; opening a pipe with no writer would wait for ever.
void TestSweepFileLoad::notAFile() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.swp");
    // mkfifo() returns 0 on success. The check matters because without the pipe the path would
    // merely be missing, which also gives Unreadable.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, dir.path()}) {
        const LoadOutcome outcome = loadSweepFile(path);
        QVERIFY(!outcome.contents);
        QCOMPARE(outcome.kind, LoadOutcome::Kind::Unreadable);
        QVERIFY2(outcome.error.contains(path), qPrintable(outcome.error));
    }
}

void TestSweepFileLoad::linkReasons_data() {
    QTest::addColumn<QString>("target"); // of the link "a.swp"; "b.swp" links back to "a.swp"
    QTest::addColumn<QString>("reason");
    // The expected text comes from the system for ELOOP, so the test does not depend on the
    // wording or language used there.
    QTest::newRow("loop") << "b.swp" << QString::fromLocal8Bit(std::strerror(ELOOP));
    // The link exists but its target does not, and the reason has to speak of the missing file.
    QTest::newRow("dangling") << "nowhere.swp"
                              << "it does not exist";
}

// Through symbolic links the message gives the system's reason, not a guess.
void TestSweepFileLoad::linkReasons() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // A relative target is resolved from the link's own folder, so the names meet inside the
    // temporary folder. In the loop row a.swp leads to b.swp and back.
    QVERIFY(QFile::link(target, dir.filePath("a.swp")));
    QVERIFY(QFile::link("a.swp", dir.filePath("b.swp")));
    const LoadOutcome outcome = loadSweepFile(dir.filePath("a.swp"));
    QVERIFY(!outcome.contents);
    // The message names the link that was asked for, not the target it leads to. The two-argument
    // arg() replaces both places in one pass, so a % in the path is not taken for a placeholder.
    QCOMPARE(
        outcome.error,
        QStringLiteral("Cannot open the sweep file %1: %2").arg(dir.filePath("a.swp"), reason));
}

QTEST_GUILESS_MAIN(TestSweepFileLoad)
#include "tst_sweepfileload.moc"
