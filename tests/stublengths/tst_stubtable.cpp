#include "stublengths/stubtable.h"

#include <QTest>

using namespace stubtable;

namespace {
// The frequency column as it must read, built from whole numbers: "1.00", "1.10", ... .
QString tenths(int k) {
    return QStringLiteral("%1.%2").arg(1 + k / 10).arg(k % 10) + QLatin1Char('0');
}
QString hundredths(int whole, int cents) {
    return QStringLiteral("%1.%2").arg(whole).arg(cents, 2, 10, QLatin1Char('0'));
}
} // namespace

class TestStubTable : public QObject {
    Q_OBJECT
  private slots:
    void rows_data();
    void rows();
    void heading();
    void tableColumn();
    void detailColumn_data();
    void detailColumn();
    void rowFrequencyReadsTheFirstTenCharacters_data();
    void rowFrequencyReadsTheFirstTenCharacters();
    void typesDoubleEveryLength();
    void velocityFactors();
    void tags_data();
    void tags();
};

void TestStubTable::rows_data() {
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("multiple");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 MHz quarter")
        << 1.0 << 1.0 << " 1.00            75.00          60.00          49.50";
    QTest::newRow("1 MHz half") << 1.0 << 2.0
                                << " 1.00           150.00         120.00          99.00";
    QTest::newRow("1 MHz full") << 1.0 << 4.0
                                << " 1.00           300.00         240.00         198.00";
    QTest::newRow("59.9 MHz full")
        << 59.9 << 4.0 << "59.90             5.01           4.01           3.31";
    QTest::newRow("60 MHz full") << 60.0 << 4.0
                                 << "60.00             5.00           4.00           3.30";
    QTest::newRow("14.2 MHz half")
        << 14.2 << 2.0 << "14.20            10.56           8.45           6.97";
    QTest::newRow("1.1 MHz quarter")
        << 1.1 << 1.0 << " 1.10            68.18          54.55          45.00";
    // 0.66 x 1.25 is 0.825: the half rounds up.
    QTest::newRow("60 MHz quarter")
        << 60.0 << 1.0 << "60.00             1.25           1.00           0.83";
    QTest::newRow("60.1 MHz quarter")
        << 60.1 << 1.0 << "60.10             1.25           1.00           0.82";
}

void TestStubTable::rows() {
    QFETCH(double, frequency);
    QFETCH(double, multiple);
    QFETCH(QString, expected);
    QCOMPARE(rowText(frequency, multiple), expected);
}

void TestStubTable::heading() {
    QCOMPARE(headingText(), QStringLiteral("Freq(MHz)     VF = 100%      VF = 80%       VF = 66%"));
    // The titles start where the row values start.
    const QString row = rowText(1.0, 4.0);
    QCOMPARE(headingText().indexOf(u"VF = 100%"), 14);
    QCOMPARE(row.mid(14, 8), QStringLiteral("  300.00"));
    QCOMPARE(headingText().indexOf(u"VF = 80%"), 29);
    QCOMPARE(headingText().indexOf(u"VF = 66%"), 44);
}

void TestStubTable::tableColumn() {
    const QStringList rows = rowsFor(tableFrequencies(), 1);
    QCOMPARE(rows.size(), 591);
    QCOMPARE(rows.first().left(5), QStringLiteral(" 1.00"));
    QCOMPARE(rows.last().left(5), QStringLiteral("60.00"));
    for (int k = 0; k < rows.size(); ++k)
        QCOMPARE(rows[k].left(5).trimmed(), tenths(k));
}

void TestStubTable::detailColumn_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("cents");
    QTest::newRow("1.00") << 1.0 << 1 << 0;
    QTest::newRow("14.20") << 14.2 << 14 << 20;
    QTest::newRow("59.90") << 59.9 << 59 << 90;
    QTest::newRow("60.00 past the table") << 60.0 << 60 << 0;
}

void TestStubTable::detailColumn() {
    QFETCH(double, start);
    QFETCH(int, whole);
    QFETCH(int, cents);
    const QStringList rows = rowsFor(detailFrequencies(start), 2);
    QCOMPARE(rows.size(), 11);
    for (int k = 0; k < rows.size(); ++k) {
        const int c = cents + k;
        QCOMPARE(rows[k].left(5).trimmed(), hundredths(whole + c / 100, c % 100));
    }
}

void TestStubTable::rowFrequencyReadsTheFirstTenCharacters_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("expected");
    QTest::newRow("1.00") << rowText(1.0, 1) << 1.0;
    QTest::newRow("14.20") << rowText(14.2, 2) << 14.2;
    QTest::newRow("60.00") << rowText(60.0, 4) << 60.0;
    QTest::newRow("only ten characters") << "1234567890123" << 1234567890.0;
    QTest::newRow("no number") << "Freq(MHz)" << 0.0;
}

void TestStubTable::rowFrequencyReadsTheFirstTenCharacters() {
    QFETCH(QString, row);
    QFETCH(double, expected);
    QCOMPARE(rowFrequency(row), expected);
}

void TestStubTable::typesDoubleEveryLength() {
    for (double f : tableFrequencies()) {
        const StubLengths quarter = lengthsFor(f, 1);
        const StubLengths half = lengthsFor(f, 2);
        const StubLengths full = lengthsFor(f, 4);
        QCOMPARE(half.vf100, 2 * quarter.vf100);
        QCOMPARE(full.vf100, 2 * half.vf100);
        QCOMPARE(full.vf66, 2 * half.vf66);
    }
}

void TestStubTable::velocityFactors() {
    const StubLengths l = lengthsFor(10.0, 1);
    QCOMPARE(l.vf100, 7.5);
    QCOMPARE(l.vf80, 6.0);
    QCOMPARE(l.vf66, 4.95);
}

void TestStubTable::tags_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("multiple");
    QTest::newRow("quarter") << 0 << "Quarter Wave" << 1.0;
    QTest::newRow("half") << 1 << "Half Wave" << 2.0;
    QTest::newRow("full") << 2 << "Full Wave" << 4.0;
}

void TestStubTable::tags() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(double, multiple);
    QCOMPARE(QString::fromLatin1(StubTypes[index].caption), caption);
    QCOMPARE(multipleFromText(QString::fromLatin1(StubTypes[index].tag)), multiple);
}

QTEST_APPLESS_MAIN(TestStubTable)
#include "tst_stubtable.moc"
