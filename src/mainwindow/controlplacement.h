#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>

// The main window's way of placing its controls: each named for its role, at its place in twips.
namespace controlplacement {

template <typename W> W* placed(W* widget, const QString& name, QRect twipsGeometry) {
    widget->setObjectName(name);
    widget->setGeometry(twipsGeometry);
    return widget;
}

// A frame with its caption in dark red over a thin grey line, as the control frames have.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

// A label of the window's: named, placed, in `font` and `colour`.
void style(QLabel* label, const QString& name, QRect geometry, const QFont& font,
           QColor colour = Qt::black);
QLabel* label(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
              const QFont& font, QColor colour = Qt::black);

} // namespace controlplacement
