#include "diagnostic/exchangelog.h"

#include <QTest>

namespace {
// A log line as the user sees it, blank-filled to the full 100 characters.
QString line100(const char* text) {
    return QString::fromLatin1(text).leftJustified(ExchangeLog::LineWidth, u' ');
}

Reading reading(double forward, double reverse) {
    return Reading{forward, reverse, protocol::computeSwr(forward, reverse)};
}
} // namespace

class TestExchangeLog : public QObject {
    Q_OBJECT
  private slots:
    void headings();
    void completedLines_data();
    void completedLines();
    void completionTakesTheNewestLine();
    void trimsOnceToTwentyLines();
    void anUnfinishedLineKeepsTheLogAtTwentyOne();
};

void TestExchangeLog::headings() {
    const QString h = ExchangeLog::columnHeadings();
    QCOMPARE(h, QStringLiteral("To PIC     From PIC    V Forward   V Reverse     SWR"));
    QCOMPARE(h.indexOf(u"From PIC") + 1, 12);
    QCOMPARE(h.indexOf(u"V Forward") + 1, 24);
    QCOMPARE(h.indexOf(u"V Reverse") + 1, 36);
    QCOMPARE(h.indexOf(u"SWR") + 1, 50);
}

void TestExchangeLog::completedLines_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("reverse");
    QTest::addColumn<QString>("expected");

    QTest::newRow("matched 1000 mV")
        << "016C16C2"
        << "00CD0000" << 1000.0 << 0.0
        << line100("016C16C2   00CD0000      1000 mV        0 mV     1.0");
    QTest::newRow("SWR 1.5") << "14320FF6"
                             << "00CD0029" << 1000.0 << 200.0
                             << line100("14320FF6   00CD0029      1000 mV      200 mV     1.5");
    QTest::newRow("SWR 250 over range")
        << "14320FF6"
        << "00670066" << 502.0 << 498.0
        << line100("14320FF6   00670066       502 mV      498 mV    >100");
    QTest::newRow("equal readings over range")
        << "00000000"
        << "00000000" << 0.0 << 0.0
        << line100("00000000   00000000         0 mV        0 mV    >100");
    QTest::newRow("two digits before the point")
        << "2AAAAABC"
        << "12345678" << 1100.0 << 900.0
        << line100("2AAAAABC   12345678      1100 mV      900 mV     10.0");
    QTest::newRow("SWR 1.25 rounds up")
        << "2AAAAABC"
        << "12345678" << 900.0 << 100.0
        << line100("2AAAAABC   12345678       900 mV      100 mV     1.3");
    QTest::newRow("just under 100")
        << "2AAAAABC"
        << "12345678" << 1000.0 << 980.0
        << line100("2AAAAABC   12345678      1000 mV      980 mV     99.0");
    QTest::newRow("reply kept as received")
        << "2AAAAABC"
        << "00cd0000" << 1000.0 << 0.0
        << line100("2AAAAABC   00cd0000      1000 mV        0 mV     1.0");
    QTest::newRow("six-digit reading")
        << "55555578"
        << "FFFF0000" << 319995.0 << 0.0
        << line100("55555578   FFFF0000    319995 mV        0 mV     1.0");
}

void TestExchangeLog::completedLines() {
    QFETCH(QString, word);
    QFETCH(QString, reply);
    QFETCH(double, forward);
    QFETCH(double, reverse);
    QFETCH(QString, expected);
    ExchangeLog log;
    log.logWord(word);
    QCOMPARE(log.lines(), QStringList{line100(word.toLatin1().constData())});
    log.complete(reply, reading(forward, reverse));
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().front().size(), ExchangeLog::LineWidth);
    QCOMPARE(log.lines().front(), expected);
}

void TestExchangeLog::completionTakesTheNewestLine() {
    ExchangeLog log;
    log.logWord(u"AAAAAAAA");
    log.logWord(u"BBBBBBBB");
    log.complete(u"00CD0000", reading(1000, 0));
    QCOMPARE(log.lines().size(), 2);
    QCOMPARE(log.lines()[0], line100("AAAAAAAA"));
    QVERIFY(log.lines()[1].startsWith(u"BBBBBBBB   00CD0000"));
}

void TestExchangeLog::trimsOnceToTwentyLines() {
    ExchangeLog log;
    for (int i = 0; i < 21; ++i) {
        log.logWord(QString::number(i));
        log.complete(u"00CD0000", reading(1000, 0));
    }
    QCOMPARE(log.lines().size(), 20);
    QVERIFY(log.lines().front().startsWith(u"1 "));
    QVERIFY(log.lines().back().startsWith(u"20 "));
    log.clear();
    QVERIFY(log.lines().isEmpty());
}

void TestExchangeLog::anUnfinishedLineKeepsTheLogAtTwentyOne() {
    ExchangeLog log;
    for (int i = 0; i < 20; ++i) {
        log.logWord(QString::number(i));
        log.complete(u"00CD0000", reading(1000, 0));
    }
    log.logWord(u"unfinished"); // its reply never came
    QCOMPARE(log.lines().size(), 21);
    for (int i = 0; i < 3; ++i) {
        log.logWord(u"later");
        log.complete(u"00CD0000", reading(1000, 0));
        QCOMPARE(log.lines().size(), 21);
    }
    QCOMPARE(log.lines()[17], line100("unfinished"));
}

QTEST_APPLESS_MAIN(TestExchangeLog)
#include "tst_exchangelog.moc"
