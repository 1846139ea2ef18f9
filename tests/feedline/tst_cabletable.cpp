#include "feedline/cabletable.h"
#include "feedline/feedline.h"

#include <QTest>

class TestCableTable : public QObject {
    Q_OBJECT
  private slots:
    void lossPer100m_data();
    void lossPer100m();
    void find_data();
    void find();
    void lineLoss_data();
    void lineLoss();
};

void TestCableTable::lossPer100m_data() {
    QTest::addColumn<QString>("cable");
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<double>("expected");
    // At a published frequency, the maker's figure itself.
    QTest::newRow("RG-58 at 10 MHz") << "RG-58" << 10.0 << 4.2;
    QTest::newRow("RG-58 at 50 MHz") << "RG-58" << 50.0 << 10.5;
    QTest::newRow("RG-213 at 100 MHz") << "RG-213" << 100.0 << 6.8;
    QTest::newRow("H-155 at 5 MHz") << "H-155" << 5.0 << 2.5;
    QTest::newRow("Ecoflex 10 at 145 MHz") << "Ecoflex 10" << 145.0 << 4.8;
    // 0.7 dB per 100 ft.
    QTest::newRow("LMR-400 at 30 MHz") << "LMR-400" << 30.0 << 2.29659;
    // Between two figures, straight in log(loss) against log(frequency).
    QTest::newRow("RG-58 at 28 MHz") << "RG-58" << 28.0 << 7.54791;
    QTest::newRow("RG-213 at 30 MHz") << "RG-213" << 30.0 << 3.39378;
    QTest::newRow("LMR-400 at 14 MHz") << "LMR-400" << 14.0 << 1.55769;
    QTest::newRow("RG-8X at 60 MHz") << "RG-8X" << 60.0 << 8.49612;
    // Below the first figure, as the square root of the frequency.
    QTest::newRow("H-155 at 1.8 MHz") << "H-155" << 1.8 << 1.5;
    QTest::newRow("RG-174 at 3.5 MHz") << "RG-174" << 3.5 << 5.62028;
    QTest::newRow("Aircell 7 at 28 MHz") << "Aircell 7" << 28.0 << 3.47154;
    QTest::newRow("no loss at 0 Hz") << "RG-58" << 0.0 << 0.0;
}

void TestCableTable::lossPer100m() {
    QFETCH(QString, cable);
    QFETCH(double, frequencyMHz);
    QFETCH(double, expected);
    const cabletable::Cable* found = cabletable::find(cable);
    QVERIFY(found);
    QVERIFY(qAbs(cabletable::lossPer100m(*found, frequencyMHz) - expected) < 1e-4);
}

void TestCableTable::find_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty for none
    QTest::newRow("as listed") << "RG-213"
                               << "RG-213";
    QTest::newRow("without the hyphen") << "rg213"
                                        << "RG-213";
    QTest::newRow("without the space") << "aircell7"
                                       << "Aircell 7";
    QTest::newRow("a hyphen for the space") << "ECOFLEX-10"
                                            << "Ecoflex 10";
    QTest::newRow("not in the table") << "RG-59"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCableTable::find() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const cabletable::Cable* found = cabletable::find(typed);
    QCOMPARE(found ? found->name : QString(), expected);
}

void TestCableTable::lineLoss_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cable");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("expected");
    const int none = int(Feedline::Kind::None);
    const int cable = int(Feedline::Kind::Cable);
    QTest::newRow("no line") << none << "" << 0.0 << false << 14.0 << true << 0.0;
    QTest::newRow("30 m of RG-58 at 28 MHz")
        << cable << "RG-58" << 30.0 << false << 28.0 << true << 2.26437;
    QTest::newRow("100 ft of RG-58 at 10 MHz")
        << cable << "RG-58" << 100.0 << true << 10.0 << true << 1.28016;
    QTest::newRow("a cable not in the table")
        << cable << "RG-59" << 30.0 << false << 10.0 << false << 0.0;
}

void TestCableTable::lineLoss() {
    QFETCH(int, kind);
    QFETCH(QString, cable);
    QFETCH(double, length);
    QFETCH(bool, feet);
    QFETCH(double, frequencyMHz);
    QFETCH(bool, known);
    QFETCH(double, expected);
    Feedline line;
    line.kind = Feedline::Kind(kind);
    line.cableName = cable;
    line.length = length;
    line.unit = feet ? Feedline::LengthUnit::Feet : Feedline::LengthUnit::Metres;
    const std::optional<double> loss = line.lossDb(frequencyMHz);
    QCOMPARE(loss.has_value(), known);
    if (known)
        QVERIFY(qAbs(*loss - expected) < 1e-4);
}

QTEST_GUILESS_MAIN(TestCableTable)
#include "tst_cabletable.moc"
