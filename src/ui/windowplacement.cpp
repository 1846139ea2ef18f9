#include "windowplacement.h"

#include "appicon.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreForm(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->geometry();
        const QSize frame = window.frameGeometry().size().expandedTo(window.size());
        window.move(available.left() + (available.width() - frame.width()) / 2,
                    available.top() + (available.height() - frame.height()) / 2);
    }
    window.setWindowIcon(appIcon());
}

void SizeMainForm(QWidget& window) {
    window.setFixedSize(px(15360), px(11520));
    CentreForm(window);
}
