// Runs the reader's fuzz entry point over the seed corpus and over deterministic mutations of
// it, so that an ordinary build catches what the fuzzer would.
#include "files/sweepfile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

#include <cmath>

#include <cstddef>
#include <cstdint>
#include <random>

// The entry point libFuzzer calls with each input. It is declared by hand, and extern "C" must
// match its definition or the linker will not find it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Reads the corpus in name order, so that an index drawn in mutations() means the same seed on
// each run. A file that cannot be opened is left out here, whereas seedCorpus_data() fails on it.
QList<QByteArray> seeds() {
    QList<QByteArray> all;
    const QDir dir(QStringLiteral(QUENDRAL_FUZZ_CORPUS));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all.append(file.readAll());
    }
    return all;
}

// Passes the bytes with their length, so NUL bytes inside them do not cut the input short. The
// result is dropped, so feed() itself reports no failure to Qt Test.
void feed(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
}

// One random edit of the kinds that upset line-based readers: stray bytes, line ends, cut
// files, runs of one byte and pieces of other seeds.
void mutate(QByteArray& bytes, const QList<QByteArray>& pool, std::mt19937& random) {
    // Gives a number from 0 to n - 1, or 0 when n is 0 or less, which keeps the modulo from
    // dividing by zero.
    auto below = [&](qsizetype n) {
        return n <= 0 ? qsizetype{0}
                      : static_cast<qsizetype>(random() % static_cast<std::uint32_t>(n));
    };
    // A list of single characters without a terminator, so sizeof is exactly the number of entries
    // and '\0' is one of the choices.
    static const char interesting[] = {'\r', '\n', '\0', ' ', '.',    '-',
                                       '+',  'e',  '0',  '9', '\xff', '\t'};
    // The + 1 makes the end of the input a possible place too: an insert there appends, while a
    // removal or a cut there changes nothing.
    const qsizetype at = below(bytes.size() + 1);
    switch (random() % 8) {
    case 0:
        // An empty input has no byte to overwrite; below(0) would give index 0, which is out of
        // range.
        if (!bytes.isEmpty())
            bytes[below(bytes.size())] = static_cast<char>(random());
        break;
    case 1:
        bytes.insert(at, interesting[random() % sizeof interesting]);
        break;
    case 2:
        // Takes out 1 to 16 bytes; remove() stops at the end of the array if fewer are left.
        bytes.remove(at, below(16) + 1);
        break;
    case 3:
        bytes.truncate(at);
        break;
    case 4:
        bytes.insert(at, QByteArray(below(4000) + 1, interesting[random() % sizeof interesting]));
        break;
    case 5: {
        // The pool must not be empty, since index 0 would then be out of range. mutations() checks
        // this before its first edit.
        const QByteArray& other = pool[below(pool.size())];
        const qsizetype from = below(other.size());
        // The piece stays inside the other seed: with 10 bytes and from at 7, its length is 1 to
        // 3. An empty seed gives an empty piece.
        bytes.insert(at, other.mid(from, below(other.size() - from) + 1));
        break;
    }
    case 6:
        // Changes each CR LF in the input at once, to LF or to CR, so later edits work on a file
        // with other line ends.
        bytes.replace("\r\n", random() % 2 ? "\n" : "\r");
        break;
    default:
        // Repeats 1 to 64 bytes of the input at another place. mid() returns its own array, so the
        // insert does not read from the bytes it is moving.
        if (!bytes.isEmpty())
            bytes.insert(at, bytes.mid(below(bytes.size()), below(64) + 1));
        break;
    }
}

} // namespace

class TestSweepFileFuzz : public QObject {
    Q_OBJECT
  private slots:
    void seedCorpus_data();
    void seedCorpus();
    void mutations();
};

void TestSweepFileFuzz::seedCorpus_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    // Which seeds are sweep files: those whose first line is exactly "SWEEP FILE" and that have a
    // settings line, whatever follows.
    const QMap<QString, bool> loads{{"bad_header.swp", false},
                                    {"blank_line.swp", true},
                                    {"cr_only.swp", true},
                                    {"header_only.swp", true},
                                    {"header_then_junk.bin", true},
                                    {"junk.bin", false},
                                    {"lf_only.swp", true},
                                    {"lin.swp", true},
                                    {"log.swp", true},
                                    {"long_field.swp", true},
                                    {"mixed_ends.swp", true},
                                    {"nuls.bin", true},
                                    {"numbers.swp", true}};
    const QDir dir(QStringLiteral(QUENDRAL_FUZZ_CORPUS));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so they can be compared directly. A seed added to or removed
    // from the folder fails here until the map above is brought into line.
    QCOMPARE(names, QStringList(loads.keys()));
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll() << loads.value(name);
    }
}

void TestSweepFileFuzz::seedCorpus() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    // The entry point gets the seed first, as in a fuzzing run; the separate parse after it yields
    // the outcome that can be checked.
    feed(bytes);
    const LoadOutcome outcome = parseSweepFile(bytes);
    QCOMPARE(outcome.contents.has_value(), loads);
    QCOMPARE(outcome.kind, loads ? LoadOutcome::Kind::Loaded : LoadOutcome::Kind::InvalidFormat);
    // A rejected seed has no contents, so the dereference below must not be reached.
    if (!loads)
        return;
    // Whatever the fields hold, what is read is a number a table can keep.
    const SweepData& data = outcome.contents->data;
    for (int n = 0; n < data.pointCount(); ++n) {
        QVERIFY(std::isfinite(data[n].frequencyMHz));
        QVERIFY(std::isfinite(data[n].value));
    }
}

void TestSweepFileFuzz::mutations() {
    const QList<QByteArray> pool = seeds();
    // Stops here if no seed was read; otherwise the choice of a seed below would take a modulo by
    // zero.
    QVERIFY(!pool.isEmpty());
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(1234567);
    for (int run = 0; run < 3000; ++run) {
        QByteArray bytes =
            pool[static_cast<qsizetype>(random() % static_cast<std::uint32_t>(pool.size()))];
        // One to eight edits are stacked on a copy of a seed, and the pool itself stays unchanged
        // for the next run.
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < edits; ++i)
            mutate(bytes, pool, random);
        feed(bytes);
    }
}

// Supplies the main() that a fuzzer's own driver would supply in a fuzzing build.
QTEST_GUILESS_MAIN(TestSweepFileFuzz)
#include "tst_sweepfilefuzz.moc"
