#include "ui/windowplacement.h"

#include "ui/appicon.h"
#include "ui/drawing/twips.h"

#include "ui/windowfit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->geometry();
        const QSize frame = window.frameGeometry().size().expandedTo(window.size());
        window.move(available.left() + (available.width() - frame.width()) / 2,
                    available.top() + (available.height() - frame.height()) / 2);
    }
}

void sizeMainWindow(QWidget& window) {
    window.resize(px(15360), px(11520));
    // Small enough for a 1280 x 720 desktop with its panels, large enough for the control frames.
    window.setMinimumSize(px(12900), px(7800));
    centreOnScreen(window);
    window.setWindowIcon(appIcon());
}

void fitMainWindow(QMainWindow& window, std::optional<QPoint> remembered) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QList<QRect> available{screen->availableGeometry()};
    for (QScreen* other : QGuiApplication::screens())
        if (other != screen)
            available << other->availableGeometry();
    // Until the window is shown the desktop has given it no frame: allow for a title bar.
    QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                   window.geometry().top() - window.frameGeometry().top(),
                   window.frameGeometry().right() - window.geometry().right(),
                   window.frameGeometry().bottom() - window.geometry().bottom());
    if (frame.isNull())
        frame = QMargins(
            0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 8, 0, 0);

    const QSize size = window.size();
    const WindowFit fit = fitWindow(size, frame, screen->geometry(), available, remembered);
    // A window that can be resized is made to fit where its minimum size lets it; on a smaller
    // screen still, its contents scroll as a fixed window's do.
    if (fit.scrolls && window.minimumSize() != window.maximumSize() &&
        fit.size.width() >= window.minimumWidth() && fit.size.height() >= window.minimumHeight()) {
        window.resize(fit.size);
        window.move(fit.topLeft);
        return;
    }
    if (fit.scrolls && !qobject_cast<QScrollArea*>(window.centralWidget())) {
        const QSize clientSize(size.width(), size.height() - window.menuBar()->sizeHint().height());
        QWidget* client = window.takeCentralWidget();
        client->setFixedSize(clientSize);
        auto* scroller = new QScrollArea(&window);
        scroller->setObjectName(QStringLiteral("ClientScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(client);
        window.setCentralWidget(scroller);
        // Where there is room, the window grows by the scroll bar so that only one direction
        // scrolls.
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
        const QRect area = available.first();
        const QSize room = area.size().shrunkBy(frame);
        QSize grown = fit.size;
        if (grown.height() < size.height() && grown.width() + bar <= room.width())
            grown.rwidth() = std::min(size.width() + bar, room.width());
        if (grown.width() < size.width() && grown.height() + bar <= room.height())
            grown.rheight() = std::min(size.height() + bar, room.height());
        window.setFixedSize(grown);
        const int right = area.right() + 1 - grown.grownBy(frame).width();
        window.move(std::min(fit.topLeft.x(), right), fit.topLeft.y());
        return;
    }
    window.move(fit.topLeft);
}
