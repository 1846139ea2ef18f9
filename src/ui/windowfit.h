#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a fixed-size window goes and how big it may be, so that its title bar and menus are
// always on the screen: at the position it had last time when it fits wholly on an attached
// screen there, else centred on its screen and kept inside the area the desktop leaves free.
// Where even that area is too small, the window shrinks to it and its contents scroll.
struct WindowFit {
    QPoint topLeft; // of the frame
    QSize size;     // without the frame
    bool scrolls = false;
};

// `size`: the window's own size without its frame; `frame`: the frame's margins; `screen`: the
// whole of the window's screen; `available`: the free areas of the attached screens, that of the
// window's screen first.
WindowFit fitWindow(QSize size, QMargins frame, QRect screen, const QList<QRect>& available,
                    std::optional<QPoint> remembered);
