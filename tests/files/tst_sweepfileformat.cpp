/*
 * Pins down the bytes of a saved sweep file and checks that loading them gives the same sweep
 * back. The path is a SweepData table built here, formatSweepFile() to bytes, then
 * parseSweepFile() back to a LoadOutcome, without touching the disk. Literal expected bytes stand
 * beside the round trips because a round trip alone would also pass if writer and reader agreed on
 * a changed layout. For the data-driven tests Qt Test first calls the slot ending in _data to fill
 * rows, then runs its partner once per row. Two small tests cover the file name extension and the
 * overwrite question.
 */
#include "files/sweepfile.h"
#include "numbertext/textformat.h"

#include <QTest>

#include <cmath>

namespace {

struct Point {
    float frequency;
    float value;
};

// Puts the points into the columns from 0 on and leaves the later ones as SweepData creates them.
// Points may contain frequency 0 on purpose, since that is what ends the data for the writer.
SweepData tableOf(const QList<Point>& points) {
    SweepData data;
    for (int i = 0; i < points.size(); ++i)
        data[i] = {points[i].frequency, points[i].value};
    return data;
}

// Formats a float the way the data lines show it, so that comparisons are made at the file's own
// precision. Small floats lie closer together than 0.00000001, so a value near 0.03 may come back
// as a neighbouring float and still be the same eight decimals.
QString eightDecimals(float value) {
    return textformat::formatPattern(static_cast<double>(value), u"#0.00000000");
}

// A sweep as the engine stores it: even steps from the start, SWR-like values clipped as
// plotted in the given mode.
SweepData measuredSweep(bool linear, float startMHz, float stepMHz, int points) {
    SweepData data;
    for (int i = 0; i < points; ++i) {
        // Multiplying by the index keeps rounding errors from adding up over a thousand steps. The
        // start must be above 0, because a frequency of 0 would end the data at that column.
        const float frequency = startMHz + stepMHz * static_cast<float>(i);
        // The product of the two factors lies between 0 and 1, so swr stays between 1 and 41.
        const double swr = 1.0 + 40.0 * std::fabs(std::sin(frequency * 0.37)) *
                                     std::fabs(std::cos(frequency * 1.9));
        // Linear values are the ratio itself, cut at 10; logarithmic ones are its log10, so a
        // ratio of 1 is stored as 0 and one of 10 as 1.
        const float value = linear ? static_cast<float>(std::min(swr, 10.0))
                                   : static_cast<float>(std::log10(std::min(swr, 100.0)));
        data[i] = {frequency, value};
    }
    return data;
}

} // namespace

// Makes the list known to Qt's meta-type system, which addColumn() and QFETCH use to store and
// fetch it. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<Point>)

class TestSweepFileFormat : public QObject {
    Q_OBJECT
  private slots:
    // The name before _data must match the test's name exactly. If one of a pair is renamed alone,
    // the test runs without its rows and QFETCH fails.
    void exactBytes_data();
    void exactBytes();
    void roundTrip_data();
    void roundTrip();
    void typedRangeLayout_data();
    void typedRangeLayout();
    void fullTable();
    void swpExtension_data();
    void swpExtension();
    void overwriteQuestionText();
};

void TestSweepFileFormat::exactBytes_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<Point>>("points");
    QTest::addColumn<QByteArray>("expected");

    // The settings line is the mode, a blank, the start text, three blanks and the end text. The
    // start " 1" brings its own blank, hence two after LIN. The frequency is padded to 14
    // characters, so 1.50000000 gets four blanks and 14.25000000 three.
    QTest::newRow("linear 1 to 30") << true << " 1"
                                    << "30" << QList<Point>{{1.5f, 2.25f}, {14.25f, 10.0f}}
                                    << QByteArray("SWEEP FILE\r\nLIN  1   30\r\n1.50000000    "
                                                  "2.25000000\r\n14.25000000   10.00000000\r\n");
    // The digits are those of the stored float, not of the decimal typed here: 10.05f is written
    // as 10.05000019 and 10.1f as 10.10000038. A value of 0 does not end the data; only a
    // frequency of 0 does.
    QTest::newRow("logarithmic 10 to 60")
        << false << "10"
        << "60" << QList<Point>{{10.0f, float(std::log10(1.2))}, {10.05f, 0.0f}, {10.1f, 2.0f}}
        << QByteArray("SWEEP FILE\r\nLOG 10   60\r\n10.00000000   0.07918125\r\n10.05000019   "
                      "0.00000000\r\n"
                      "10.10000038   2.00000000\r\n");
    // Column 1 has frequency 0, so neither it nor the filled column 2 is written, and the value 3
    // is lost.
    QTest::newRow("data ends at the first frequency 0")
        << true << " 1"
        << " 2" << QList<Point>{{1.0f, 1.5f}, {0.0f, 3.0f}, {1.2f, 4.0f}}
        << QByteArray("SWEEP FILE\r\nLIN  1    2\r\n1.00000000    1.50000000\r\n");
    QTest::newRow("frequency 0 in column 0 gives the header only")
        << false << "10"
        << "60" << QList<Point>{{0.0f, 1.0f}, {10.0f, 1.0f}}
        << QByteArray("SWEEP FILE\r\nLOG 10   60\r\n");
    // With both texts empty the separating blanks go too, so the line is the bare mode.
    QTest::newRow("empty list texts")
        << true << ""
        << "" << QList<Point>{} << QByteArray("SWEEP FILE\r\nLIN\r\n");
    // Written through unchanged, the line break would split the settings line and the reader would
    // take its rest as the first data line.
    QTest::newRow("a line break in a list text stays on its line")
        << true << " 1\r\n"
        << "30" << QList<Point>{} << QByteArray("SWEEP FILE\r\nLIN  1   30\r\n");
}

void TestSweepFileFormat::exactBytes() {
    QFETCH(bool, linear);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QList<Point>, points);
    QFETCH(QByteArray, expected);
    // The braces fill the settings by position: mode, start text, end text. The whole byte array
    // is compared, line ends included.
    QCOMPARE(formatSweepFile({linear, start, end}, tableOf(points)), expected);
}

void TestSweepFileFormat::roundTrip_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<float>("startMHz");
    QTest::addColumn<float>("stepMHz");
    QTest::addColumn<int>("points");
    // The points include both ends of the range: 1001 points make 1000 steps, and 1 + 1000 * 0.029
    // is 30.
    QTest::newRow("linear 1 to 30") << true << " 1"
                                    << "30" << 1.0f << 0.029f << 1001;
    QTest::newRow("logarithmic 10 to 60") << false << "10"
                                          << "60" << 10.0f << 0.05f << 1001;
    // Starts at 0.03 although the range text says 0, as a first frequency of 0 would leave no
    // data. The last point is 0.03 + 970 * 0.001, which is 1.
    QTest::newRow("fine steps near 0") << true << " 0"
                                       << " 1" << 0.03f << 0.001f << 971;
}

void TestSweepFileFormat::roundTrip() {
    QFETCH(bool, linear);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(float, startMHz);
    QFETCH(float, stepMHz);
    QFETCH(int, points);
    const SweepData saved = measuredSweep(linear, startMHz, stepMHz, points);

    const LoadOutcome loaded = parseSweepFile(formatSweepFile({linear, start, end}, saved));
    QVERIFY2(loaded.contents, qPrintable(loaded.error));
    QCOMPARE(loaded.contents->settings.linear, linear);
    // The blank in front of a text such as " 1" is layout, so the reader returns "1".
    QCOMPARE(loaded.contents->settings.startText, start.trimmed());
    QCOMPARE(loaded.contents->settings.endText, end.trimmed());
    const SweepData& data = loaded.contents->data;
    QCOMPARE(data.pointCount(), points);
    // Runs over the whole table, so columns behind the last point must also come back as they were
    // before saving.
    for (int i = 0; i < SweepData::Columns; ++i) {
        QCOMPARE(eightDecimals(data[i].frequencyMHz), eightDecimals(saved[i].frequencyMHz));
        QCOMPARE(eightDecimals(data[i].value), eightDecimals(saved[i].value));
    }
}

void TestSweepFileFormat::typedRangeLayout_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QByteArray>("settingsLine");
    QTest::addColumn<bool>("typedRange");
    QTest::newRow("whole MHz as today") << "14"
                                        << "15" << QByteArray("LOG 14   15") << false;
    // One text that is not whole MHz switches both to kHz: 14 becomes 14000 and 14.35 becomes
    // 14350.
    QTest::newRow("20 m") << "14"
                          << "14.35" << QByteArray("LOG 14000 14350 kHz") << true;
    // The start is filled with zeros to five digits, the end is not, and the blank of " 2" is
    // dropped before it becomes 2000.
    QTest::newRow("start typed") << "1.81"
                                 << " 2" << QByteArray("LOG 01810 2000 kHz") << true;
    QTest::newRow("below 1 MHz") << "0.5"
                                 << "0.6" << QByteArray("LOG 00500 600 kHz") << true;
    // 0.05 MHz is 50 kHz. Without the leading zeros the start would read as the entry 50, which is
    // a whole MHz value.
    QTest::newRow("a start that would read as an entry")
        << "0.05"
        << "0.5" << QByteArray("LOG 00050 500 kHz") << true;
    QTest::newRow("the highest") << "59.999"
                                 << "60" << QByteArray("LOG 59999 60000 kHz") << true;
}

// A typed range reads back exactly; a reader that looks the settings line's texts up among the
// lists' whole MHz entries (start from characters 5 to 9, end from 10 on) finds neither.
void TestSweepFileFormat::typedRangeLayout() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QByteArray, settingsLine);
    QFETCH(bool, typedRange);
    SweepData table;
    table[0] = {14.0f, 0.5f};
    // Only the texts are passed and typedRange is not, so the writer has to choose the layout from
    // the texts alone.
    const QByteArray bytes = formatSweepFile({false, start, end}, table);
    QCOMPARE(bytes, "SWEEP FILE\r\n" + settingsLine + "\r\n14.00000000   0.50000000\r\n");

    const LoadOutcome loaded = parseSweepFile(bytes);
    QVERIFY(loaded.contents);
    // The kHz numbers must turn back into the MHz text that was typed, so 01810 gives 1.81 and
    // 60000 gives 60, without added zeros.
    QCOMPARE(loaded.contents->settings.startText, start.trimmed());
    QCOMPARE(loaded.contents->settings.endText, end.trimmed());
    QCOMPARE(loaded.contents->settings.typedRange, typedRange);
    QCOMPARE(loaded.contents->data.pointCount(), 1);

    // The whole MHz row is meant to match list entries, so the lookup below applies to typed
    // ranges only.
    if (!typedRange)
        return;
    const QString line = QString::fromLatin1(settingsLine);
    // mid() counts from 0, so mid(4, 5) is characters 5 to 9. For "LOG 14000 14350 kHz" it gives
    // "14000", and mid(9) gives "14350 kHz" after trimming.
    const QString oldStart = line.mid(4, 5).trimmed();
    const QString oldEnd = line.mid(9).trimmed();
    for (int mhz = 0; mhz <= 60; ++mhz) {
        const QString entry = QString::number(mhz);
        QVERIFY2(oldStart != entry && oldEnd != entry, qPrintable(entry));
    }
}

// Fills each column, so no frequency of 0 marks the end and both the writer and pointCount() must
// stop at the table's size.
void TestSweepFileFormat::fullTable() {
    SweepData full;
    for (int i = 0; i < SweepData::Columns; ++i)
        full[i] = {1.0f + 0.001f * static_cast<float>(i), 1.5f};
    const QByteArray bytes = formatSweepFile({true, " 1", "60"}, full);
    // Two line ends for the header and settings lines, plus one for each column.
    QCOMPARE(bytes.count("\r\n"), 2 + SweepData::Columns);
    QVERIFY(bytes.endsWith("   1.50000000\r\n"));
    QVERIFY(!bytes.endsWith("\r\n\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    const LoadOutcome loaded = parseSweepFile(bytes);
    QVERIFY(loaded.contents);
    QCOMPARE(loaded.contents->data.pointCount(), SweepData::Columns);
    QCOMPARE(loaded.contents->data[SweepData::LastColumn].frequencyMHz,
             full[SweepData::LastColumn].frequencyMHz);
}

void TestSweepFileFormat::swpExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "test"
                                  << "test.swp";
    QTest::newRow("already .swp") << "test.swp"
                                  << "test.swp";
    // The comparison is case-sensitive, so .SWP counts as part of the name and the extension is
    // added after it.
    QTest::newRow("upper case is not .swp") << "test.SWP"
                                            << "test.SWP.swp";
    QTest::newRow("other extension") << "test.txt"
                                     << "test.txt.swp";
    QTest::newRow("longer extension") << "test.swpx"
                                      << "test.swpx.swp";
    // Only the end of the path counts; .swp in a folder name does not stop the extension from
    // being added.
    QTest::newRow("dotted folder") << "/tmp/a.swp/test"
                                   << "/tmp/a.swp/test.swp";
}

void TestSweepFileFormat::swpExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(withSwpExtension(chosen), saved);
}

// The wording is compared character by character, including the blank before the question mark.
void TestSweepFileFormat::overwriteQuestionText() {
    QCOMPARE(overwriteQuestion("/home/me/test.swp"),
             QString("File /home/me/test.swp already exists. Do you want to overwrite it ?"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSweepFileFormat)
#include "tst_sweepfileformat.moc"
