#pragma once

#include <QPoint>

#include <optional>

class QMainWindow;
class QWidget;

// Centres a window on its screen.
void centreOnScreen(QWidget& window);
// Sizes the main window to 15360 x 11520 twips (1024 x 768), centres it and gives it the icon.
void sizeMainWindow(QWidget& window);
// Places the main window on its screen as windowfit.h describes, from `remembered` (the frame's
// last top-left) where that still fits. Where the window cannot fit, its central widget keeps its
// size inside a scrolling area.
void fitMainWindow(QMainWindow& window, std::optional<QPoint> remembered);
