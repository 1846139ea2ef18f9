#include "displaytexts.h"

#include "textformat.h"

namespace display {

QString programTitle(const QString& suffix) { return QString::fromUtf16(ProgramTitle) + suffix; }

QString millivoltText(double millivolts) { return textformat::formatPattern(millivolts, u"@@@@@@") + QStringLiteral(" mV"); }

QString swrText(double swr) {
    return swr < SwrShownBelow ? textformat::formatPattern(swr, u"##.0") : QStringLiteral(">100");
}

} // namespace display
