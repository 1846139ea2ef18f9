#pragma once

#include <QColor>

// The colours the windows share, by what they paint.
namespace uicolours {

inline const QColor Grey(128, 128, 128);      // frames, picture borders, the icon's ground
inline const QColor ScopeCyan(0, 192, 192);   // the plot area
inline const QColor HeadingNavy(0, 0, 128);   // the texts under the scope
inline const QColor TraceGreen(0, 255, 0);    // the icon's sine
inline const QColor NoticeDarkRed(192, 0, 0); // notices of what went wrong
inline const QColor ListCream(255, 255, 192); // the stub lists, the Diagnostic window's fields
inline const QColor MeterFace(255, 255, 190); // the face of the Diagnostic window's meter
inline const QColor MeterSetRed(225, 68, 75); // the meter's mark of the level set

} // namespace uicolours
