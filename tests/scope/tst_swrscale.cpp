// The SWR scales: which tuning scale Fit comes to for a sweep, and how a choice is remembered.
#include "scope/swrscale.h"

#include <QTest>

#include <optional>
#include <vector>

Q_DECLARE_METATYPE(swrscale::Choice)

class TestSwrScale : public QObject {
    Q_OBJECT
  private slots:
    void fit_data();
    void fit();
    void keys_data();
    void keys();
};

namespace {
PointDetails point(double swr, bool usable = true) {
    PointDetails p;
    p.frequencyMHz = 14;
    p.swr = swr;
    p.usable = usable;
    return p;
}
} // namespace

void TestSwrScale::fit_data() {
    QTest::addColumn<std::vector<double>>("swrs");
    QTest::addColumn<std::vector<double>>("unusable"); // left out of the sweep's lowest SWR
    QTest::addColumn<swrscale::Choice>("chosen");
    using C = swrscale::Choice;
    // 1 to 1.5 never holds the 2:1 line, so the smallest that can be chosen is 1 to 2.
    QTest::newRow("a good match") << std::vector<double>{3, 1.05, 2.5} << std::vector<double>{}
                                  << C::UpTo2;
    QTest::newRow("lowest at 1.9")
        << std::vector<double>{4, 1.9, 6} << std::vector<double>{} << C::UpTo2;
    QTest::newRow("lowest exactly 2")
        << std::vector<double>{2, 2.4} << std::vector<double>{} << C::UpTo2;
    QTest::newRow("lowest just above 2")
        << std::vector<double>{2.01, 9} << std::vector<double>{} << C::UpTo3;
    QTest::newRow("lowest exactly 3")
        << std::vector<double>{3, 7} << std::vector<double>{} << C::UpTo3;
    QTest::newRow("lowest 4.2") << std::vector<double>{4.2, 12} << std::vector<double>{}
                                << C::UpTo5;
    QTest::newRow("lowest exactly 5")
        << std::vector<double>{5} << std::vector<double>{} << C::UpTo5;
    QTest::newRow("nothing fits") << std::vector<double>{7.5, 40} << std::vector<double>{}
                                  << C::UpTo5;
    QTest::newRow("no points") << std::vector<double>{} << std::vector<double>{} << C::UpTo5;
    QTest::newRow("an unusable point is not the lowest")
        << std::vector<double>{2.6, 4} << std::vector<double>{1.1} << C::UpTo3;
}

void TestSwrScale::fit() {
    QFETCH(std::vector<double>, swrs);
    QFETCH(std::vector<double>, unusable);
    QFETCH(swrscale::Choice, chosen);
    std::vector<PointDetails> points;
    for (double swr : swrs)
        points.push_back(point(swr));
    for (double swr : unusable)
        points.push_back(point(swr, false));
    QCOMPARE(swrscale::resolved(swrscale::Choice::Fit, swrscale::lowestSwr(points)), chosen);
    // A fixed choice stays what it is, whatever the sweep.
    QCOMPARE(swrscale::resolved(swrscale::Choice::UpTo1_5, swrscale::lowestSwr(points)),
             swrscale::Choice::UpTo1_5);
}

void TestSwrScale::keys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<swrscale::Choice>("choice");
    using C = swrscale::Choice;
    QTest::newRow("display mode") << "display" << C::DisplayMode;
    QTest::newRow("1 to 1.5") << "1.5" << C::UpTo1_5;
    QTest::newRow("1 to 2") << "2" << C::UpTo2;
    QTest::newRow("1 to 3") << "3" << C::UpTo3;
    QTest::newRow("1 to 5") << "5" << C::UpTo5;
    QTest::newRow("fit") << "fit" << C::Fit;
}

void TestSwrScale::keys() {
    QFETCH(QString, key);
    QFETCH(swrscale::Choice, choice);
    QCOMPARE(swrscale::key(choice), key);
    QCOMPARE(swrscale::fromKey(key), choice);
    // Nothing stored, or something this program never wrote: the display mode's own scale.
    QCOMPARE(swrscale::fromKey(QString()), swrscale::Choice::DisplayMode);
    QCOMPARE(swrscale::fromKey(QStringLiteral("1 to 7")), swrscale::Choice::DisplayMode);
}

QTEST_GUILESS_MAIN(TestSwrScale)
#include "tst_swrscale.moc"
