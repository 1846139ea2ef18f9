// The name the save and export dialogs offer for a sweep.
#include "files/suggestedname.h"

#include <QTest>

#include <clocale>

class TestSuggestedName : public QObject {
    Q_OBJECT
  private slots:
    void nameFromDateAndRange_data();
    void nameFromDateAndRange();
};

void TestSuggestedName::nameFromDateAndRange_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("startMHz");
    QTest::addColumn<double>("endMHz");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("a typed range") << QDate(2026, 12, 17) << 14.0 << 14.35 << "swp"
                                   << "sweep 2026-12-17 14.000-14.350.swp";
    QTest::newRow("whole MHz, CSV") << QDate(2027, 1, 5) << 1.0 << 30.0 << "csv"
                                    << "sweep 2027-01-05 1.000-30.000.csv";
    QTest::newRow("160 m, image") << QDate(2026, 3, 9) << 1.81 << 2.0 << "png"
                                  << "sweep 2026-03-09 1.810-2.000.png";
    QTest::newRow("from 0") << QDate(2026, 12, 17) << 0.0 << 0.5 << "swp"
                            << "sweep 2026-12-17 0.000-0.500.swp";
    // A single-precision edge is written as the kHz it stands for.
    QTest::newRow("single precision")
        << QDate(2026, 12, 17) << static_cast<double>(7.1f) << static_cast<double>(7.2f) << "swp"
        << "sweep 2026-12-17 7.100-7.200.swp";
}

void TestSuggestedName::nameFromDateAndRange() {
    QFETCH(QDate, date);
    QFETCH(double, startMHz);
    QFETCH(double, endMHz);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    // The full stop in every locale.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(suggestedFileName(date, startMHz, endMHz, suffix), name);
    QLocale::setDefault(QLocale::c());
    if (comma)
        std::setlocale(LC_ALL, "C");
}

QTEST_GUILESS_MAIN(TestSuggestedName)
#include "tst_suggestedname.moc"
