#pragma once

#include <QFont>
#include <QString>

// The font, made smaller a point at a time as far as `minimumPointSize`, until `text` fits in
// `width` pixels on one line. Long notices stay whole in a box sized for short readings.
QFont fontFitting(const QFont& font, const QString& text, int width, double minimumPointSize = 8);
