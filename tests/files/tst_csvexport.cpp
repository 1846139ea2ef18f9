#include "csvexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

class TestCsvExport : public QObject {
    Q_OBJECT
  private slots:
    void exactBytesInACommaLocale();
    void reflectionAndReturnLoss_data();
    void reflectionAndReturnLoss();
    void writtenAtomically();
};

void TestCsvExport::exactBytesInACommaLocale() {
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const std::vector<PointDetails> points = {
        {14.2, 1, false, 1000.0, 0.0},
        {14.25, 3, false, 1000.0, 500.0},
        {14.3, 100, false, 2000.0, 2000.0},
        {14.35, 10, true, std::nullopt, std::nullopt},
    };
    const QByteArray expected =
        "frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,forward_mv,reverse_mv\r\n"
        "14.2,1,0,,0,1000,0\r\n"
        "14.25,3,0,6.0205999,0.5,1000,500\r\n"
        "14.3,100,0,0,1,2000,2000\r\n"
        "14.35,10,1,1.7430035,0.81818182,,\r\n";
    QCOMPARE(formatSweepCsv(points), expected);
    // The markers follow as a second table.
    QCOMPARE(formatSweepCsv(points, {{1, points[1]}, {3, points[0]}}),
             expected + "\r\nmarker,frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,reflected_percent\r\n"
                        "M1,14.25,3,0,6.0205999,0.5,25\r\n"
                        "M3,14.2,1,0,,0,0\r\n");
    std::setlocale(LC_ALL, "C");
    if (!comma)
        QSKIP("no comma-decimal locale installed; the bytes were checked in the C locale");
}

void TestCsvExport::reflectionAndReturnLoss_data() {
    QTest::addColumn<double>("swr");
    QTest::addColumn<double>("rho");
    QTest::addColumn<double>("loss"); // -1: none (infinite)
    QTest::newRow("matched") << 1.0 << 0.0 << -1.0;
    QTest::newRow("2:1") << 2.0 << 1.0 / 3 << -20 * std::log10(1.0 / 3);
    QTest::newRow("undefined") << 100.0 << 1.0 << 0.0;
    QTest::newRow("not a number") << std::nan("") << 1.0 << 0.0;
    QTest::newRow("above 100") << 150.0 << 149.0 / 151 << -20 * std::log10(149.0 / 151);
}

void TestCsvExport::reflectionAndReturnLoss() {
    QFETCH(double, swr);
    QFETCH(double, rho);
    QFETCH(double, loss);
    QCOMPARE(reflectionCoefficient(swr), rho);
    const auto rl = returnLossDb(swr);
    if (loss < 0)
        QVERIFY(!rl);
    else
        QCOMPARE(*rl, loss);
}

void TestCsvExport::writtenAtomically() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.csv");
    QVERIFY(exportSweepCsv(path, {{1, 1.5, false, 100.0, 20.0}}).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("\r\n1,1.5,0,13.9794,0.2,100,20\r\n"));
    const QString error = exportSweepCsv(dir.filePath("no/such/folder/x.csv"), {});
    QVERIFY(error.contains("was not written"));
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
