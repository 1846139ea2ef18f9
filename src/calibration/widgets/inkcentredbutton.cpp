/*
 * Lets the style draw an empty button and then sets the caption's ink in the middle itself.
 */
#include "calibration/widgets/inkcentredbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

QRect InkCentredButton::captionInk() const {
    const QRect ink = fontMetrics().tightBoundingRect(text());
    const QPoint offset = rect().center() - ink.center();
    return ink.translated(offset);
}

void InkCentredButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text left in, the style would draw the caption a second time.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect ink = fontMetrics().tightBoundingRect(text());
    // This is the baseline point for drawText(); captionInk() uses the same offset and must change
    // along with it.
    const QPoint origin = rect().center() - ink.center();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(origin, text());
}
