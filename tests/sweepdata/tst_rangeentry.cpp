#include "sweepdata/rangeentry.h"

#include <QTest>

class TestRangeEntry : public QObject {
    Q_OBJECT
  private slots:
    void typedFrequencies_data();
    void typedFrequencies();
    void edgesOfTheRange_data();
    void edgesOfTheRange();
    void listTexts_data();
    void listTexts();
    void holdingRange_data();
    void holdingRange();
};

void TestRangeEntry::typedFrequencies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kHz"); // -1: refused
    QTest::newRow("three decimals") << "14.350" << 14350;
    QTest::newRow("two decimals") << "14.07" << 14070;
    QTest::newRow("blanks around") << "  7.1 " << 7100;
    QTest::newRow("whole") << "30" << 30000;
    QTest::newRow("list form") << " 1" << 1000;
    QTest::newRow("point first") << ".5" << 500;
    QTest::newRow("point last") << "14." << 14000;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("top") << "60" << 60000;
    QTest::newRow("above the top") << "60.001" << -1;
    QTest::newRow("four decimals") << "14.0705" << -1;
    QTest::newRow("three digits") << "100" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("unit typed") << "14 MHz" << -1;
    QTest::newRow("comma") << "14,07" << -1;
    QTest::newRow("minus") << "-1" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("point alone") << "." << -1;
    QTest::newRow("two points") << "1.2.3" << -1;
    QTest::newRow("exponent") << "1e1" << -1;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661\u0664") << -1;
}

void TestRangeEntry::typedFrequencies() {
    QFETCH(QString, text);
    QFETCH(int, kHz);
    const rangeentry::Reading reading = rangeentry::readTyped(text);
    if (kHz < 0) {
        QVERIFY(!reading.kHz);
        QVERIFY(!reading.hint.isEmpty());
    } else {
        QCOMPARE(reading.kHz, std::optional<int>(kHz));
        QVERIFY(reading.hint.isEmpty());
    }
}

void TestRangeEntry::edgesOfTheRange_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("startKHz");
    QTest::addColumn<QString>("hint"); // empty: taken
    QTest::newRow("highest start") << true << "59.999" << 0 << "";
    QTest::newRow("start at the top")
        << true << "60" << 0 << "The start lies from 0 to 59.999 MHz.";
    QTest::newRow("end above the start") << false << "14.001" << 14000 << "";
    QTest::newRow("end on the start")
        << false << "14" << 14000 << "The end lies above the start (14 MHz), at most 60 MHz.";
    QTest::newRow("end below a typed start")
        << false << "14.2" << 14350 << "The end lies above the start (14.35 MHz), at most 60 MHz.";
    QTest::newRow("end inside the 30 kHz a sweep from 0 skips")
        << false << "0.03" << 0
        << "A sweep from 0 starts at 0.03 MHz: the end lies above that, at most 60 MHz.";
    QTest::newRow("end just past it") << false << "0.031" << 0 << "";
    QTest::newRow("end not a number")
        << false << "x" << 1000
        << "Type a frequency in MHz with at most three decimals, such as 14.07.";
}

void TestRangeEntry::edgesOfTheRange() {
    QFETCH(bool, start);
    QFETCH(QString, text);
    QFETCH(int, startKHz);
    QFETCH(QString, hint);
    const rangeentry::Reading reading =
        start ? rangeentry::readStart(text) : rangeentry::readEnd(text, startKHz);
    QCOMPARE(reading.hint, hint);
    QCOMPARE(reading.kHz.has_value(), hint.isEmpty());
}

void TestRangeEntry::listTexts_data() {
    QTest::addColumn<int>("kHz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeEntry");
    QTest::newRow("one digit") << 1000 << " 1" << true;
    QTest::newRow("two digits") << 30000 << "30" << true;
    QTest::newRow("zero") << 0 << " 0" << true;
    QTest::newRow("typed") << 14350 << "14.35" << false;
    QTest::newRow("below 1 MHz") << 500 << "0.5" << false;
    QTest::newRow("kHz resolution") << 18068 << "18.068" << false;
}

void TestRangeEntry::listTexts() {
    QFETCH(int, kHz);
    QFETCH(QString, text);
    QFETCH(bool, wholeEntry);
    QCOMPARE(rangeentry::listText(kHz), text);
    QCOMPARE(rangeentry::isWholeEntry(text), wholeEntry);
    QCOMPARE(rangeentry::kHzOf(text), kHz);
}

void TestRangeEntry::holdingRange_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("rounded outward") << 13.9876 << 14.3512 << 13987 << 14352;
    QTest::newRow("dragged leftward") << 14.3512 << 13.9876 << 13987 << 14352;
    QTest::newRow("whole kHz stay") << 14.0 << 14.35 << 14000 << 14350;
    QTest::newRow("a hair past a kHz") << 13.9999999999 << 14.3500000001 << 14000 << 14350;
    QTest::newRow("inside one kHz") << 14.0002 << 14.0007 << 14000 << 14001;
    QTest::newRow("into the left margin") << -0.4 << 0.5 << 0 << 500;
    QTest::newRow("into the right margin") << 59.5 << 61.0 << 59500 << 60000;
    QTest::newRow("all in the right margin") << 60.2 << 60.9 << 59999 << 60000;
    QTest::newRow("from 0, past 30 kHz") << -0.4 << 0.02 << 0 << 31;
}

void TestRangeEntry::holdingRange() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, start);
    QFETCH(int, end);
    QCOMPARE(rangeentry::holdingKHz(from, to), std::make_pair(start, end));
}

QTEST_APPLESS_MAIN(TestRangeEntry)
#include "tst_rangeentry.moc"
