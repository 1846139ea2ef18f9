#include "numbertext/textformat.h"

#include <QTest>

#include <clocale>

using namespace textformat;

class TestTextFormat : public QObject {
    Q_OBJECT
  private slots:
    void patterns_data();
    void patterns();
    void generalDouble_data();
    void generalDouble();
    void generalSingle();
    void lenient_data();
    void lenient();
    void fixedColumns();
    void ignoresCommaLocale();
    void log10();
    void padFormat_data();
    void padFormat();
};

void TestTextFormat::patterns_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("@@ one digit") << 1.0 << "@@"
                                  << " 1";
    QTest::newRow("@@ two digits") << 59.0 << "@@"
                                   << "59";
    QTest::newRow("@@ never cut") << 123.0 << "@@"
                                  << "123";
    QTest::newRow("@@@@@@ mV") << 1000.0 << "@@@@@@"
                               << "  1000";
    QTest::newRow("@@@@@@ zero") << 0.0 << "@@@@@@"
                                 << "     0";
    QTest::newRow("0.0 half up") << 6.25 << "0.0"
                                 << "6.3";
    QTest::newRow("0.0 decimal half") << 0.15 << "0.0"
                                      << "0.2";
    QTest::newRow("0.0 small") << 0.5 << "0.0"
                               << "0.5";
    QTest::newRow("0.0 of 50/3") << 50.0 / 3 << "0.0"
                                 << "16.7";
    QTest::newRow("0.0 negative half") << -6.25 << "0.0"
                                       << "-6.3";
    QTest::newRow("0.00 pi") << 3.14159 << "0.00"
                             << "3.14";
    QTest::newRow("0.00 whole") << 2.0 << "0.00"
                                << "2.00";
    QTest::newRow("0.00 carry") << 9.999 << "0.00"
                                << "10.00";
    QTest::newRow("#.0 below one") << 0.5 << "#.0"
                                   << ".5";
    QTest::newRow("#.0 zero") << 0.0 << "#.0"
                              << ".0";
    QTest::newRow("#.0 thousand") << 1000.0 << "#.0"
                                  << "1000.0";
    QTest::newRow("#.0 rounds") << 1.25 << "#.0"
                                << "1.3";
    QTest::newRow("##.0 one") << 1.0 << "##.0"
                              << "1.0";
    QTest::newRow("##.0 twelve") << 12.34 << "##.0"
                                 << "12.3";
    QTest::newRow("##.0 tiny") << 0.04 << "##.0"
                               << ".0";
    QTest::newRow("#0.00000000") << 14.25 << "#0.00000000"
                                 << "14.25000000";
    QTest::newRow("#0.00000000 zero") << 0.0 << "#0.00000000"
                                      << "0.00000000";
    QTest::newRow("#0.00000000 single") << double(3.9f) << "#0.00000000"
                                        << "3.90000010";
    QTest::newRow("#0.00000000 negative") << -0.5 << "#0.00000000"
                                          << "-0.50000000";
    QTest::newRow("#0.00000000 log") << double(float(std::log10(1.2))) << "#0.00000000"
                                     << "0.07918125";
}

void TestTextFormat::patterns() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatPattern(value, pattern), expected);
}

void TestTextFormat::generalDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 1.0 << "1";
    QTest::newRow("decimal") << 3.9 << "3.9";
    QTest::newRow("sum with error") << 1 + 3 * 2.9 << "9.7";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below one") << 0.1 << "0.1";
    QTest::newRow("sixty") << 60.0 << "60";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("pass time") << 4.171 << "4.171";
}

void TestTextFormat::generalDouble() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(generalForm(value), expected);
}

void TestTextFormat::generalSingle() {
    QCOMPARE(generalForm(0.029f), QStringLiteral("0.029"));
    QCOMPARE(generalForm(14.2f), QStringLiteral("14.2"));
    QCOMPARE(generalForm(1.0f), QStringLiteral("1"));
}

void TestTextFormat::lenient_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("padded list entry") << " 1" << 1.0;
    QTest::newRow("decimal") << "14.2" << 14.2;
    QTest::newRow("stops at letter") << "7.05MHz" << 7.05;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("blanks only") << "    " << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("comma is not a point") << "1,5" << 1.0;
    QTest::newRow("file field") << "14.25000000   " << 14.25;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("bare e") << "2e" << 2.0;
    QTest::newRow("huge is zero") << "1e999" << 0.0;
    QTest::newRow("inner blank stops") << "1 2" << 1.0;
    QTest::newRow("binary junk") << QString::fromLatin1("\x01\xff"
                                                        "12")
                                 << 0.0;
}

void TestTextFormat::lenient() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(readNumber(text), expected);
}

void TestTextFormat::fixedColumns() {
    FixedColumnLine line(50);
    line.put(1, u"LIN");
    line.put(5, u" 1");
    line.put(10, u"30");
    QCOMPARE(line.rightTrimmed(), QStringLiteral("LIN  1   30"));
    QCOMPARE(line.text().size(), 50);

    FixedColumnLine narrow(10);
    narrow.put(8, u"ABCDEF"); // cut at the field's end, never lengthened
    QCOMPARE(narrow.text(), QStringLiteral("       ABC"));
    narrow.put(1, u"xy");
    narrow.put(2, u"Z"); // a later text overwrites an earlier one
    QCOMPARE(narrow.text(), QStringLiteral("xZ     ABC"));
}

void TestTextFormat::ignoresCommaLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const QByteArray saved = old ? QByteArray(old) : QByteArray("C");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        QSKIP("no comma-decimal locale installed");
    QCOMPARE(formatPattern(6.25, u"0.0"), QStringLiteral("6.3"));
    QCOMPARE(generalForm(3.9), QStringLiteral("3.9"));
    QCOMPARE(readNumber(u"7.05"), 7.05);
    std::setlocale(LC_ALL, saved.constData());
}

void TestTextFormat::log10() {
    QCOMPARE(textformat::log10(1), 0.0);
    QCOMPARE(textformat::log10(10), 1.0);
    QCOMPARE(textformat::log10(100), 2.0);
}

void TestTextFormat::padFormat_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pi") << 3.14159 << 8 << "    3.14";
    QTest::newRow("two") << 2.0 << 6 << "  2.00";
    QTest::newRow("never cut") << 123.456 << 4 << "123.46";
}

void TestTextFormat::padFormat() {
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(textformat::padFormat(value, width), expected);
}

QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_textformat.moc"
