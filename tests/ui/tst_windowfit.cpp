// Where the main window goes on screens that it does or does not fit. The window tests run on one
// 1280 x 720 screen: a 1920 x 1080 screen at 150 %.
#include "ui/windowfit.h"
#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<QPoint>)

class TestWindowFit : public QObject {
    Q_OBJECT
  private slots:
    void fit_data();
    void fit();
    void tooSmallScreenScrollsTheContents();
    void tooSmallScreenShrinksAResizableWindow();
    void windowThatFitsIsLeftAsItIs();
};

void TestWindowFit::fit_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QList<QRect>>("available");
    QTest::addColumn<std::optional<QPoint>>("remembered");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolls");
    const QRect fullHd(0, 0, 1920, 1080);
    const QRect fullHdFree(0, 0, 1920, 1040); // a panel along the bottom
    const QRect at150(0, 0, 1280, 720);
    const QRect at150Free(0, 32, 1280, 688); // a panel along the top
    const QRect secondScreen(1920, 0, 1280, 1024);
    const std::optional<QPoint> none;
    // The window: 1024 x 768 with a 30-pixel title bar.
    QTest::newRow("fits: centred as ever") << fullHd << QList<QRect>{fullHdFree} << none
                                           << QPoint(448, 141) << QSize(1024, 768) << false;
    QTest::newRow("150 %: shrunk under the panel, scrolling")
        << at150 << QList<QRect>{at150Free} << none << QPoint(128, 32) << QSize(1024, 658) << true;
    QTest::newRow("remembered, fits")
        << fullHd << QList<QRect>{fullHdFree} << std::optional(QPoint(10, 20)) << QPoint(10, 20)
        << QSize(1024, 768) << false;
    QTest::newRow("remembered on a second screen still attached")
        << fullHd << QList<QRect>{fullHdFree, secondScreen} << std::optional(QPoint(2000, 100))
        << QPoint(2000, 100) << QSize(1024, 768) << false;
    QTest::newRow("remembered on a screen gone: centred")
        << fullHd << QList<QRect>{fullHdFree} << std::optional(QPoint(2000, 100))
        << QPoint(448, 141) << QSize(1024, 768) << false;
    QTest::newRow("remembered, partly off the screen: centred")
        << fullHd << QList<QRect>{fullHdFree} << std::optional(QPoint(1200, -10))
        << QPoint(448, 141) << QSize(1024, 768) << false;
    QTest::newRow("remembered on a screen now too small: kept on it")
        << at150 << QList<QRect>{at150Free} << std::optional(QPoint(0, 0)) << QPoint(128, 32)
        << QSize(1024, 658) << true;
    // A settings file may hold any position; the window's far corner lies past the integer limit.
    QTest::newRow("remembered near the integer limit: centred")
        << fullHd << QList<QRect>{fullHdFree} << std::optional(QPoint(2147483600, 2147483600))
        << QPoint(448, 141) << QSize(1024, 768) << false;
    QTest::newRow("remembered near the lowest integer: centred")
        << fullHd << QList<QRect>{fullHdFree} << std::optional(QPoint(-2147483647, -2147483647))
        << QPoint(448, 141) << QSize(1024, 768) << false;
}

void TestWindowFit::fit() {
    QFETCH(QRect, screen);
    QFETCH(QList<QRect>, available);
    QFETCH(std::optional<QPoint>, remembered);
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    const WindowFit fit =
        fitWindow(QSize(1024, 768), QMargins(0, 30, 0, 0), screen, available, remembered);
    QCOMPARE(fit.topLeft, topLeft);
    QCOMPARE(fit.size, size);
    QCOMPARE(fit.scrolls, scrolls);
}

namespace {
// A main window of the program's fixed size, its controls placed by hand.
struct FixedWindow {
    QMainWindow window;
    QLabel* farCorner = nullptr;
    FixedWindow() {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        auto* client = new QWidget;
        farCorner = new QLabel(QStringLiteral("corner"), client);
        farCorner->setGeometry(900, 700, 100, 20);
        window.setCentralWidget(client);
        window.setFixedSize(1024, 768);
    }
};
} // namespace

void TestWindowFit::tooSmallScreenScrollsTheContents() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(available.size(), QSize(1280, 720));
    FixedWindow w;
    fitMainWindow(w.window, std::nullopt);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Title bar and menu bar on the screen; the window no taller than it.
    QVERIFY2(available.contains(w.window.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w.window.frameGeometry().x())
                            .arg(w.window.frameGeometry().y())
                            .arg(w.window.frameGeometry().width())
                            .arg(w.window.frameGeometry().height())));
    QVERIFY(available.contains(w.window.menuBar()->mapToGlobal(QPoint(0, 0))));
    // The contents keep their size and layout, and scroll to their far corner.
    auto* scroller = qobject_cast<QScrollArea*>(w.window.centralWidget());
    QVERIFY(scroller);
    QCOMPARE(scroller->widget()->width(), 1024);
    QCOMPARE(w.farCorner->geometry(), QRect(900, 700, 100, 20));
    scroller->ensureWidgetVisible(w.farCorner);
    const QPoint corner = w.farCorner->mapTo(&w.window, QPoint(99, 19));
    QVERIFY(w.window.rect().contains(corner));
}

void TestWindowFit::tooSmallScreenShrinksAResizableWindow() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QWidget);
    window.setMinimumSize(860, 520);
    window.resize(1024, 768);
    fitMainWindow(window, std::nullopt);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Made to fit instead of scrolling: its contents lay themselves out in what it has.
    QVERIFY(!qobject_cast<QScrollArea*>(window.centralWidget()));
    QVERIFY(available.contains(window.frameGeometry()));
    QCOMPARE(window.width(), 1024);
    QVERIFY(window.height() < 720);
}

void TestWindowFit::windowThatFitsIsLeftAsItIs() {
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.setFixedSize(640, 480);
    fitMainWindow(window, std::nullopt);
    QVERIFY(!qobject_cast<QScrollArea*>(window.centralWidget()));
    QCOMPARE(window.size(), QSize(640, 480));
    fitMainWindow(window, QPoint(40, 60));
    QCOMPARE(window.pos(), QPoint(40, 60));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
