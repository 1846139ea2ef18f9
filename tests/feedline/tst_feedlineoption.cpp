#include "feedline/feedlineoption.h"

#include <QTest>

class TestFeedlineOption : public QObject {
    Q_OBJECT
  private slots:
    void parse_data();
    void parse();
};

void TestFeedlineOption::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // -1 for an error
    QTest::addColumn<QString>("cable");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<QString>("error");
    const int none = int(Feedline::Kind::None);
    const int cable = int(Feedline::Kind::Cable);
    QTest::newRow("metres") << "RG-213:30m" << cable << "RG-213" << 30.0 << false << "";
    QTest::newRow("feet") << "RG-58:100ft" << cable << "RG-58" << 100.0 << true << "";
    QTest::newRow("loosely typed")
        << " rg213 : 12.5 M " << cable << "RG-213" << 12.5 << false << "";
    QTest::newRow("a name with a space")
        << "Aircell 7:20m" << cable << "Aircell 7" << 20.0 << false << "";
    QTest::newRow("none") << "none" << none << "" << 0.0 << false << "";
    QTest::newRow("NONE") << "NONE" << none << "" << 0.0 << false << "";
    QTest::newRow("no length")
        << "RG-58" << -1 << "" << 0.0 << false
        << "--feedline takes none or KIND:LENGTH, as in RG-213:30m or RG-58:100ft; \"RG-58\" has "
           "no length.";
    QTest::newRow("no unit")
        << "LMR-400:30" << -1 << "" << 0.0 << false
        << "--feedline: the length \"30\" needs its unit, m or ft, as in 30m or 100ft.";
    QTest::newRow("not in the table")
        << "RG-59:30m" << -1 << "" << 0.0 << false
        << "--feedline: \"RG-59\" is not a cable of the table (RG-174, RG-58, RG-8X, RG-213, "
           "LMR-400, H-155, Aircell 7, Ecoflex 10).";
    QTest::newRow("no length at all")
        << "RG-58:m" << -1 << "" << 0.0 << false
        << "--feedline: the length \"m\" is not a length above 0 and up to 10 km.";
    QTest::newRow("zero")
        << "RG-58:0m" << -1 << "" << 0.0 << false
        << "--feedline: the length \"0m\" is not a length above 0 and up to 10 km.";
    QTest::newRow("negative") << "RG-58:-3ft" << -1 << "" << 0.0 << false
                              << "--feedline: the length \"-3ft\" is not a length above 0 and up "
                                 "to 10 km.";
    QTest::newRow("too long") << "RG-58:40000ft" << -1 << "" << 0.0 << false
                              << "--feedline: the length \"40000ft\" is not a length above 0 and "
                                 "up to 10 km.";
}

void TestFeedlineOption::parse() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, cable);
    QFETCH(double, length);
    QFETCH(bool, feet);
    QFETCH(QString, error);
    const feedlineoption::Parsed parsed = feedlineoption::parse(text);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.feedline.has_value(), kind >= 0);
    if (!parsed.feedline)
        return;
    QCOMPARE(int(parsed.feedline->kind), kind);
    QCOMPARE(parsed.feedline->cableName, cable);
    QCOMPARE(parsed.feedline->length, length);
    QCOMPARE(parsed.feedline->unit == Feedline::LengthUnit::Feet, feet);
}

QTEST_GUILESS_MAIN(TestFeedlineOption)
#include "tst_feedlineoption.moc"
