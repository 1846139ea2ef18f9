#include "ui/drawing/uifonts.h"

#include <QStringList>

namespace {
QFont makeFont(const QStringList& families, double pointSize, bool bold, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
} // namespace

QFont sansFont(double pointSize, bool bold) {
    // "MS Sans Serif" is narrower than most free faces; DejaVu Sans Condensed and Liberation Sans
    // Narrow come closest, so captions sized for it are not clipped.
    return makeFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
                     QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")},
                    pointSize, bold, QFont::SansSerif);
}

QFont fixedFont(double pointSize, bool bold) {
    return makeFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, pointSize,
                    bold, QFont::Monospace);
}
