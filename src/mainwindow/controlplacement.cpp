/*
 * Creates and styles the window's captioned frames and labels, passing each through placed() for
 * its object name and geometry. label() makes a new label and hands it to style(), which can also
 * be given a label that already exists.
 */
#include "mainwindow/controlplacement.h"

#include "ui/drawing/uifonts.h"

namespace controlplacement {

namespace {
const QColor FrameCaption(128, 0, 0);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* box = placed(new QGroupBox(caption, parent), name, geometry);
    box->setFont(sansFont(12, true));
    // The top margin leaves room for the caption, which is positioned from the margin's edge.
    box->setStyleSheet(
        QStringLiteral(
            "QGroupBox { border: 1px solid rgb(160,160,160); margin-top: 0.6em; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; color: rgb(%1,%2,%3); }")
            .arg(FrameCaption.red())
            .arg(FrameCaption.green())
            .arg(FrameCaption.blue()));
    return box;
}

void style(QLabel* label, const QString& name, QRect geometry, const QFont& font, QColor colour) {
    placed(label, name, geometry);
    label->setFont(font);
    // Changing a copy of the label's own palette leaves its other colours alone.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
              const QFont& font, QColor colour) {
    auto* l = new QLabel(caption, parent);
    style(l, name, geometry, font, colour);
    return l;
}

} // namespace controlplacement
