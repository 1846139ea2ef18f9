#include "scope/scopezoom.h"

#include <QTest>

using scopezoom::Span;
Q_DECLARE_METATYPE(scopezoom::Span)

class TestScopeZoom : public QObject {
    Q_OBJECT
  private slots:
    void wheel_data();
    void wheel();
    void narrowRangeStaysWhole();
    void zoomOut_data();
    void zoomOut();
};

void TestScopeZoom::wheel_data() {
    QTest::addColumn<Span>("view");
    QTest::addColumn<double>("pointer");
    QTest::addColumn<double>("notches");
    QTest::addColumn<Span>("expected");
    const Span whole{1, 30};
    QTest::newRow("one notch in about the middle") << whole << 15.5 << 1.0 << Span{3.9, 27.1};
    QTest::newRow("the pointer keeps its place") << whole << 1.0 << 1.0 << Span{1, 24.2};
    QTest::newRow("out again") << Span{3.9, 27.1} << 15.5 << -1.0 << whole;
    QTest::newRow("never wider than the range") << Span{10, 20} << 15.0 << -20.0 << whole;
    QTest::newRow("kept inside the range") << Span{1, 11} << 6.0 << -1.0 << Span{1, 13.5};
    QTest::newRow("never narrower than 10 kHz")
        << Span{14.2, 14.22} << 14.21 << 10.0 << Span{14.205, 14.215};
    QTest::newRow("one notch in from 20 kHz")
        << Span{14.2, 14.22} << 14.21 << 1.0 << Span{14.205, 14.215};
    QTest::newRow("one notch out from 10 kHz")
        << Span{14.205, 14.215} << 14.21 << -1.0 << Span{14.2, 14.22};
    QTest::newRow("a fine wheel's step still moves")
        << Span{14.1, 14.2} << 14.15 << 0.125 << Span{14.105, 14.195};
}

void TestScopeZoom::wheel() {
    QFETCH(Span, view);
    QFETCH(double, pointer);
    QFETCH(double, notches);
    QFETCH(Span, expected);
    const Span zoomed = scopezoom::wheel(view, {1, 30}, pointer, notches);
    QVERIFY2(std::abs(zoomed.startMHz - expected.startMHz) < 1e-9 &&
                 std::abs(zoomed.endMHz - expected.endMHz) < 1e-9,
             qPrintable(QStringLiteral("%1 to %2")
                            .arg(zoomed.startMHz, 0, 'g', 12)
                            .arg(zoomed.endMHz, 0, 'g', 12)));
}

void TestScopeZoom::narrowRangeStaysWhole() {
    // A range that is no whole number of 10 kHz: the view never grows past it nor leaves it.
    const Span whole{14, 14.019};
    const Span in = scopezoom::wheel(whole, whole, 14.01, 1);
    QVERIFY(std::abs(in.width() - 0.01) < 1e-9);
    QVERIFY(in.startMHz >= whole.startMHz && in.endMHz <= whole.endMHz);
    QCOMPARE(scopezoom::wheel(in, whole, 14.01, -1), whole);
    QCOMPARE(scopezoom::wheel(whole, whole, 14.01, -1), whole);
}

void TestScopeZoom::zoomOut_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("outStart");
    QTest::addColumn<int>("outEnd");
    QTest::newRow("about the centre") << 14000 << 14350 << 13650 << 14700;
    QTest::newRow("held at 0") << 500 << 1500 << 0 << 3000;
    QTest::newRow("held at 60") << 58000 << 59500 << 55500 << 60000;
    QTest::newRow("the whole range stays") << 0 << 60000 << 0 << 60000;
}

void TestScopeZoom::zoomOut() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, outStart);
    QFETCH(int, outEnd);
    QCOMPARE(scopezoom::zoomedOutKHz(start, end), std::make_pair(outStart, outEnd));
}

QTEST_APPLESS_MAIN(TestScopeZoom)
#include "tst_scopezoom.moc"
