/*
 * Paints a frame whose caption interrupts its top edge, taking every height from the ink of the
 * caption's letters in the current font.
 */
#include "calibration/widgets/captionframe.h"

#include <QPainter>
#include <qdrawutil.h>

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {}

int CaptionFrame::baseline() const {
    // Ink is measured from the baseline, upwards negative: a top of -17 gives baseline 17, which
    // puts the highest letter at row 0.
    return -fontMetrics().tightBoundingRect(caption_).top();
}

QRect CaptionFrame::captionInk() const {
    return fontMetrics().tightBoundingRect(caption_).translated(CaptionLeft, baseline());
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect ink = captionInk();
    // The edge runs through the middle of the caption's letters, as on a Windows frame.
    const int edge = ink.center().y();
    qDrawShadeRect(&painter, QRect(0, edge, width(), height() - edge), palette(), true, 1, 0);
    const int advance = fontMetrics().horizontalAdvance(caption_);
    // Clears the edge behind the caption, with 2 pixels to spare on each side; it must come after
    // the edge and before the text.
    painter.fillRect(QRect(CaptionLeft - 2, 0, advance + 4, ink.bottom() + 1),
                     palette().brush(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(CaptionLeft, baseline(), caption_);
}
