#pragma once

#include <QRect>

// Window layouts are drawn up in twips: 15 to a device-independent pixel.
constexpr int TwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
constexpr double pxF(double twips) {
    return twips / TwipsPerPixel;
}

// A control's place and size in twips, as the layout tables give it.
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
