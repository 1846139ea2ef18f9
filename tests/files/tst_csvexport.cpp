#include "files/csvexport.h"
#include "sweep/pointreadout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>

class TestCsvExport : public QObject {
    Q_OBJECT
  private slots:
    void exactBytesInACommaLocale();
    void pointRowReadsAsTheReadoutLine_data();
    void pointRowReadsAsTheReadoutLine();
    void writtenAtomically();
};

void TestCsvExport::exactBytesInACommaLocale() {
    const bool comma =
        std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const std::vector<PointDetails> points = {
        {14.2, 1, false, 1000.0, 0.0},
        {14.25, 3, false, 1000.0, 500.0},
        {14.3, 100, false, 2000.0, 2000.0},
        {14.35, 10, true, std::nullopt, std::nullopt},
    };
    const QByteArray expected = "frequency_mhz,swr,swr_clipped,return_loss_db,reflection_"
                                "coefficient,forward_mv,reverse_mv\r\n"
                                "14.2,1,0,,0,1000,0\r\n"
                                "14.25,3,0,6.0205999,0.5,1000,500\r\n"
                                "14.3,,1,0,1,2000,2000\r\n"
                                "14.35,10,1,1.7430035,0.81818182,,\r\n";
    QCOMPARE(formatSweepCsv(points, true), expected);
    // The markers follow as a second table.
    QCOMPARE(formatSweepCsv(points, true, {{1, points[1]}, {3, points[0]}, {4, points[2]}}),
             expected + "\r\nmarker,frequency_mhz,swr,swr_clipped,return_loss_db,reflection_"
                        "coefficient,reflected_percent\r\n"
                        "M1,14.25,3,0,6.0205999,0.5,25\r\n"
                        "M3,14.2,1,0,,0,0\r\n"
                        "M4,14.3,,1,0,1,100\r\n");
    std::setlocale(LC_ALL, "C");
    if (!comma)
        QSKIP("no comma-decimal locale installed; the bytes were checked in the C locale");
}

void TestCsvExport::pointRowReadsAsTheReadoutLine_data() {
    // A point as the sweep keeps it: the SWR it computed (100 for equal readings), the bridge
    // readings, and the mode the table is shown in. A point read from a file at a clip limit has
    // no readings (NaN here) and is marked as such.
    QTest::addColumn<double>("swr");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("reverse");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("readout");
    const double none = std::nan("");
    // |Γ| = 1: no SWR, whatever the table holds for it.
    for (const bool linear : {true, false})
        QTest::addRow("|Γ| = 1, %s", linear ? "linear" : "logarithmic")
            << 100.0 << 2000.0 << 2000.0 << linear << QByteArray("14,,1,0,1,2000,2000")
            << "14.000 MHz   SWR ∞   RL 0.0 dB   |Γ| 1.000   reflected 100.0 %";
    QTest::newRow("|Γ| = 0.99875")
        << 1599.0 << 4000.0 << 3995.0 << false
        << QByteArray("14,1599,1,0.010864154,0.99875,4000,3995")
        << "14.000 MHz   SWR 1599.00   RL 0.0 dB   |Γ| 0.999   reflected 99.8 %";
    QTest::newRow("normal") << 3.0 << 1000.0 << 500.0 << true
                            << QByteArray("14,3,0,6.0205999,0.5,1000,500")
                            << "14.000 MHz   SWR 3.00   RL 6.0 dB   |Γ| 0.500   reflected 25.0 %";
    QTest::newRow("matched") << 1.0 << 1000.0 << 0.0 << true << QByteArray("14,1,0,,0,1000,0")
                             << "14.000 MHz   SWR 1.00   RL ∞ dB   |Γ| 0.000   reflected 0.0 %";
    // SWR 15 is clipped to 10 in linear display, and shown as it is up to 100.
    const QString swr15 = "14.000 MHz   SWR 15.00   RL 1.2 dB   |Γ| 0.875   reflected 76.6 %";
    QTest::newRow("SWR 15, linear") << 15.0 << 1000.0 << 875.0 << true
                                    << QByteArray("14,15,1,1.1598389,0.875,1000,875") << swr15;
    QTest::newRow("SWR 15, logarithmic") << 15.0 << 1000.0 << 875.0 << false
                                         << QByteArray("14,15,0,1.1598389,0.875,1000,875") << swr15;
    QTest::newRow("SWR 150, logarithmic")
        << 150.0 << 1510.0 << 1490.0 << false
        << QByteArray("14,150,1,0.11581358,0.98675497,1510,1490")
        << "14.000 MHz   SWR 150.00   RL 0.1 dB   |Γ| 0.987   reflected 97.4 %";
    QTest::newRow("at the limit in a file")
        << 10.0 << none << none << true << QByteArray("14,10,1,1.7430035,0.81818182,,")
        << "14.000 MHz   SWR ≥ 10   RL ≤ 1.7 dB   |Γ| ≥ 0.818   reflected ≥ 66.9 %";
}

void TestCsvExport::pointRowReadsAsTheReadoutLine() {
    QFETCH(double, swr);
    QFETCH(double, forward);
    QFETCH(double, reverse);
    QFETCH(bool, linear);
    QFETCH(QByteArray, row);
    QFETCH(QString, readout);
    PointDetails point;
    point.frequencyMHz = 14.0;
    point.swr = swr;
    if (std::isnan(forward)) {
        point.swrClipped = true;
    } else {
        point.forwardMillivolts = forward;
        point.reverseMillivolts = reverse;
    }
    const QList<QByteArray> lines = formatSweepCsv({point}, linear).split('\n');
    QCOMPARE(lines.value(1), row + '\r');
    QCOMPARE(pointreadout::text(point), readout);
}

void TestCsvExport::writtenAtomically() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sweep.csv");
    QVERIFY(exportSweepCsv(path, {{1, 1.5, false, 100.0, 20.0}}, true).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("\r\n1,1.5,0,13.9794,0.2,100,20\r\n"));
    const QString error = exportSweepCsv(dir.filePath("no/such/folder/x.csv"), {}, true);
    QVERIFY(error.contains("was not written"));
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
