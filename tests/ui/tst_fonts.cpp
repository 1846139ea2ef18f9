// The faces the windows ask for must resolve to real fonts on this machine; an empty family means
// every caption and table would be drawn in nothing.
#include "ui/drawing/uifonts.h"

#include <QFontInfo>
#include <QTest>

class TestFonts : public QObject {
    Q_OBJECT
  private slots:
    void resolve_data();
    void resolve();
};

void TestFonts::resolve_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("sans 12 bold") << sansFont(12, true) << false;
    QTest::newRow("sans 8") << sansFont(8) << false;
    QTest::newRow("fixed 14.25 bold") << fixedFont(14.25, true) << true;
    QTest::newRow("fixed 9.75") << fixedFont(9.75) << true;
}

void TestFonts::resolve() {
    QFETCH(QFont, font);
    QFETCH(bool, fixedPitch);
    const QFontInfo info(font);
    QVERIFY2(!info.family().isEmpty(), qPrintable(font.families().join(", ")));
    if (fixedPitch)
        QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    QCOMPARE(info.bold(), font.bold());
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
