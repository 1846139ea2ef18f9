// The SWR scale chosen from the View menu: the grid and the points it draws, the display options
// it goes with, and the choice remembered from one run to the next.
#include "mainwindow/scopepanel.h"
#include "mainwindowrig.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace mainwindowrig;

namespace {
// SWR 1.5 at 14.5 MHz and 3 at every other point of the short range.
std::optional<QByteArray> dipAt14_5(const QByteArray& command, int) {
    return std::abs(commandMHz(command) - 14.5) < 0.0005 ? Swr1_5 : Swr3;
}

const QRgb Grid = qRgb(128, 0, 0);
const QRgb TwoToOne = qRgb(0, 0, 160);
const QRgb Point = qRgb(0, 255, 0);

// Whether a line of `colour` runs through the plot at this SWR, give or take a pixel of rounding.
bool lineAt(const Rig& rig, double mhz, double swr, QRgb colour) {
    const QImage image = rig.plot()->snapshot().convertToFormat(QImage::Format_RGB32);
    const QPoint p = rig.pixelOf(mhz, swr);
    for (int dy = -1; dy <= 1; ++dy)
        if (image.pixel(p.x(), p.y() + dy) == colour)
            return true;
    return false;
}
} // namespace

class TestSwrScaleMenu : public QObject {
    Q_OBJECT
  private slots:
    void chosenFromTheViewMenu();
    void rememberedFromOneRunToTheNext();
};

void TestSwrScaleMenu::chosenFromTheViewMenu() {
    Rig rig;
    rig.reply = dipAt14_5;
    rig.shortRange();
    rig.form->startSweep();
    QVERIFY(rig.child<QAction>("Menu_SwrScale_Logarithmic")->isChecked());
    QCOMPARE(rig.form->scope().geometry().levels().size(), std::size_t(15));
    QVERIFY(!lineAt(rig, 14.05, 1.1, Grid));

    rig.child<QAction>("Menu_SwrScale_1to2")->trigger();
    QVERIFY(rig.child<QAction>("Menu_SwrScale_1to2")->isChecked());
    const ScopeGeometry& g = rig.form->scope().geometry();
    QCOMPARE(g.gridTop(), 2.0);
    QCOMPARE(g.levels().size(), std::size_t(11));
    QCOMPARE(rig.plot()->userScale().top, 2 + 1.0 / 9);
    // A grid line every 0.1, the 2:1 line in its own colour, between the points.
    QVERIFY(lineAt(rig, 14.05, 1.1, Grid));
    QVERIFY(lineAt(rig, 14.05, 1.9, Grid));
    QVERIFY(lineAt(rig, 14.05, 2, TwoToOne));
    // The dip at its SWR; the points of SWR 3 at the top of the scale.
    QCOMPARE(rig.pixelAt(14.5, 1.5), Point);
    QCOMPARE(rig.pixelAt(14.2, 2), Point);
    // The sweep keeps its mode and values.
    QVERIFY(!rig.document.setup().linear);
    QVERIFY(!rig.form->findChild<SweepControls*>()->linearSelected());

    // A display option brings its own scale back.
    rig.click("DisplayOption_0");
    QCOMPARE(rig.form->scope().geometry().gridTop(), 10.0);
    QVERIFY(!rig.form->scope().geometry().tuning());
    QVERIFY(rig.child<QAction>("Menu_SwrScale_Linear")->isChecked());
    QVERIFY(!lineAt(rig, 14.05, 1.1, Grid));

    // And the menu's entry for a mode's scale selects its display option.
    rig.child<QAction>("Menu_SwrScale_1to3")->trigger();
    QCOMPARE(rig.form->scope().geometry().gridTop(), 3.0);
    rig.child<QAction>("Menu_SwrScale_Logarithmic")->trigger();
    QVERIFY(rig.child<QAbstractButton>("DisplayOption_1")->isChecked());
    QVERIFY(!rig.document.setup().linear);
    QCOMPARE(rig.form->scope().geometry().gridTop(), 2.0);
    QVERIFY(!rig.form->scope().geometry().tuning());
}

void TestSwrScaleMenu::rememberedFromOneRunToTheNext() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("quendral.ini"));
    {
        Rig first(file);
        QVERIFY(first.child<QAction>("Menu_SwrScale_Logarithmic")->isChecked());
        first.child<QAction>("Menu_SwrScale_Fit")->trigger();
    }
    {
        Rig second(file);
        QVERIFY(second.child<QAction>("Menu_SwrScale_Fit")->isChecked());
        // Nothing measured yet: 1 to 5; after a sweep of SWR 2 everywhere, 1 to 2.
        QCOMPARE(second.form->scope().geometry().gridTop(), 5.0);
        second.shortRange();
        second.form->startSweep();
        QCOMPARE(second.form->scope().geometry().gridTop(), 2.0);
        second.child<QAction>("Menu_SwrScale_Linear")->trigger();
    }
    Rig third(file);
    QVERIFY(third.child<QAction>("Menu_SwrScale_Linear")->isChecked());
    QCOMPARE(third.form->scope().geometry().gridTop(), 10.0);
    QVERIFY(!third.form->scope().geometry().tuning());
}

QTEST_MAIN(TestSwrScaleMenu)
#include "tst_swrscalemenu.moc"
