/*
 * Shrinks a font by whole points until the text fits or another step would pass the minimum, when
 * the text may still be too wide.
 */
#include "calibration/widgets/textfit.h"

#include <QFontMetrics>

QFont fontFitting(const QFont& font, const QString& text, int width, double minimumPointSize) {
    QFont fitted = font;
    while (QFontMetrics(fitted).horizontalAdvance(text) > width &&
           fitted.pointSizeF() - 1 >= minimumPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 1);
    return fitted;
}
