// The scope drawn without widgets: a small known sweep on the plot's layers, and a whole picture.
#include "scope/scopedrawing.h"
#include "scope/scopepicture.h"
#include "scope/surfacelayers.h"

#include <QTest>

Q_DECLARE_METATYPE(ScopeDecorations)

namespace {
// A plot of 640 x 460 pixels over 10 to 20 MHz, linear: 60 pixels to the MHz from 9.667 MHz, and
// 43.8 pixels to one SWR down from 11.
struct Scope {
    ScopeGeometry geometry{10, 20, true};
    SurfaceLayers plot{QColor(0, 192, 192)};
    SurfaceLayers swrStrip{Qt::black};
    SurfaceLayers frequencyStrip{Qt::black};
    SurfaceLayers ohmsStrip{Qt::white};

    explicit Scope(const ScopeDecorations& decorations) {
        plot.allocate(QRectF(0, 0, 640, 460), 1);
        swrStrip.allocate(QRectF(1, 1, 27, 505), 1);
        frequencyStrip.allocate(QRectF(1, 1, 763, 17), 1);
        ohmsStrip.allocate(QRectF(0, 0, 65, 507), 1);
        for (SurfaceLayers* s : {&plot, &swrStrip, &frequencyStrip, &ohmsStrip})
            s->clear();
        scopedrawing::drawGraticule({plot, swrStrip, frequencyStrip, ohmsStrip}, geometry,
                                    decorations);
    }
};

int pixelsLike(const QImage& image, QRect region, QColor colour, int tolerance) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance &&
                 std::abs(c.green() - colour.green()) <= tolerance &&
                 std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return n;
}
} // namespace

class TestScopeDrawing : public QObject {
    Q_OBJECT
  private slots:
    void pointsFallWhereTheGeometryPutsThem();
    void decorations_data();
    void decorations();
    void picture_data();
    void picture();
    void pictureOnATuningScale();
};

void TestScopeDrawing::pointsFallWhereTheGeometryPutsThem() {
    Scope scope({});
    SweepData table;
    table[0] = {12, 8};
    table[1] = {15, 5};
    table[2] = {18, 2};
    table[3] = {0, 0}; // the end of the sweep: what follows is not drawn
    table[4] = {16, 4};
    const scopedrawing::TablePoints points =
        scopedrawing::tablePoints(table, SweepData::Columns, &scope.geometry, false);
    QCOMPARE(points.columns, 3);
    scope.plot.circles(points.centres, scope.geometry.pointRadius(), scopedrawing::PointColour);
    const QImage image = scope.plot.snapshot().convertToFormat(QImage::Format_RGB32);
    const QList<QPoint> expected{{140, 131}, {320, 263}, {500, 394}};
    int near = 0;
    for (const QPoint& at : expected) {
        const QRect around(at - QPoint(4, 4), QSize(9, 9));
        QVERIFY2(pixelsLike(image, QRect(at - QPoint(1, 1), QSize(3, 3)), scopedrawing::PointColour,
                            0) > 0,
                 qPrintable(QStringLiteral("no point at %1, %2").arg(at.x()).arg(at.y())));
        near += pixelsLike(image, around, scopedrawing::PointColour, 0);
    }
    // Nowhere else.
    QCOMPARE(pixelsLike(image, image.rect(), scopedrawing::PointColour, 0), near);
}

void TestScopeDrawing::decorations_data() {
    QTest::addColumn<ScopeDecorations>("decorations");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("present");
    const QRect wholePlot(0, 0, 640, 460);
    const QRect atSwr6(100, 215, 500, 9); // SWR 6 is drawn at 219 pixels down
    ScopeDecorations reference;
    std::vector<PointDetails> atSix;
    for (const double frequencyMHz : {10.0, 15.0, 20.0}) {
        PointDetails point;
        point.frequencyMHz = frequencyMHz;
        point.swr = 6;
        atSix.push_back(point);
    }
    reference.references.push_back({QStringLiteral("before"), {255, 0, 0}, atSix});
    ScopeDecorations dip;
    dip.dips.push_back({15, 1.5, 0, {}});
    ScopeDecorations dipOutside;
    dipOutside.dips.push_back({25, 1.5, 0, {}});
    ScopeDecorations marker;
    marker.markers.push_back({2, 15, 5, false});

    QTest::newRow("the grid line of SWR 2")
        << ScopeDecorations{} << QRect(100, 393, 10, 3) << QColor(128, 0, 0) << 0 << true;
    QTest::newRow("a reference in its colour")
        << reference << atSwr6 << QColor(255, 0, 0) << 30 << true;
    QTest::newRow("no reference, none of its colour")
        << ScopeDecorations{} << wholePlot << QColor(255, 0, 0) << 40 << false;
    QTest::newRow("a dip's label in black over it")
        << dip << QRect(240, 370, 160, 45) << QColor(0, 0, 0) << 60 << true;
    QTest::newRow("no dip, no black")
        << ScopeDecorations{} << wholePlot << QColor(0, 0, 0) << 60 << false;
    QTest::newRow("a dip outside the range is not marked")
        << dipOutside << wholePlot << QColor(0, 0, 0) << 60 << false;
    QTest::newRow("a marker in its colour above its point")
        << marker << QRect(300, 220, 40, 43) << QColor(0, 0, 210) << 0 << true;
}

void TestScopeDrawing::decorations() {
    QFETCH(ScopeDecorations, decorations);
    QFETCH(QRect, region);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    QFETCH(bool, present);
    Scope scope(decorations);
    scopedrawing::markDips(scope.plot, scope.geometry, decorations);
    const QImage image = scope.plot.snapshot().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixelsLike(image, region, colour, tolerance) > 0, present);
}

void TestScopeDrawing::picture_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("at the screen's density") << qreal(1);
    QTest::newRow("at twice the density, as exported") << qreal(2);
}

void TestScopeDrawing::picture() {
    QFETCH(qreal, ratio);
    SweepData table;
    table[0] = {15, 5};
    ScopePicture what;
    what.geometry = ScopeGeometry(10, 20, true);
    what.table = &table;
    what.heading = QStringLiteral("Frequency sweep from 10 to 20 MHz");
    what.footer = QStringLiteral("Quendral   2026-12-16 21:50");
    what.windowColour = QColor(239, 239, 239);
    const QImage image = scopepicture::render(what, ratio).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(1024, 597) * ratio);
    const auto at = [&](int x, int y) { return image.pixelColor(QPoint(x, y) * ratio); };
    QCOMPARE(at(70, 300), QColor(128, 128, 128));   // the frame
    QCOMPARE(at(120, 30), QColor(0, 192, 192));     // the plot
    QCOMPARE(at(80, 530), QColor(0, 0, 0));         // the corner square
    QCOMPARE(at(1000, 100), QColor(239, 239, 239)); // the window's ground
    // The point: a 763-pixel plot from 9.667 MHz at 71.5 pixels to the MHz, and 48.3 to one SWR.
    QVERIFY(pixelsLike(image, QRect(QPoint(106 + 379, 16 + 288) * ratio, QSize(5, 5) * ratio),
                       scopedrawing::PointColour, 0) > 0);
    // The heading's letters, and the footer's.
    QVERIFY(pixelsLike(image, QRect(QPoint(66, 552) * ratio, QSize(809, 23) * ratio),
                       QColor(0, 0, 128), 40) > 20);
    QVERIFY(pixelsLike(image, QRect(QPoint(66, 575) * ratio, QSize(400, 22) * ratio),
                       QColor(0, 0, 128), 40) > 20);
}

// The exported picture on the 1 to 2 scale of a sweep kept in logarithmic values: each point at
// its SWR, one beyond the top on the 2:1 line, which stands out in its own colour.
void TestScopeDrawing::pictureOnATuningScale() {
    SweepData table;
    table[0] = {15, 0.17609126f}; // SWR 1.5
    table[1] = {12, 1.69897f};    // SWR 50
    ScopePicture what;
    what.geometry = ScopeGeometry(10, 20, false, ScopeGeometry::DefaultWindowWidthTwips,
                                  swrscale::tuning(swrscale::Choice::UpTo2));
    what.table = &table;
    what.windowColour = QColor(239, 239, 239);
    constexpr qreal Ratio = 2;
    const QImage image = scopepicture::render(what, Ratio).convertToFormat(QImage::Format_RGB32);
    // A 763 x 507 pixel plot from 9.667 MHz at 71.5 pixels to the MHz, and from SWR 2.111 down
    // at 434.6 pixels to one SWR: SWR 1.5 stands 266 pixels down, SWR 2 48 pixels down.
    const auto near = [&](int x, int y, QColor colour) {
        return pixelsLike(image, QRect(QPoint(x - 3, y - 3) * Ratio, QSize(7, 7) * Ratio), colour,
                          10) > 0;
    };
    QVERIFY(near(106 + 381, 16 + 266, scopedrawing::PointColour));
    QVERIFY(near(106 + 167, 16 + 48, scopedrawing::PointColour));
    QVERIFY(near(106 + 238, 16 + 48, scopedrawing::TwoToOneColour));
    QVERIFY(!near(106 + 238, 16 + 266, scopedrawing::PointColour));
}

QTEST_MAIN(TestScopeDrawing)
#include "tst_scopedrawing.moc"
