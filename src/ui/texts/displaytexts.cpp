#include "ui/texts/displaytexts.h"

#include "numbertext/textformat.h"

namespace display {

QString programTitle(const QString& suffix) {
    return QString::fromUtf16(ProgramTitle) + suffix;
}

QString millivoltText(double millivolts) {
    return textformat::formatPattern(millivolts, u"@@@@@@") + QStringLiteral(" mV");
}

QString swrText(double swr) {
    return swr < SwrShownBelow ? textformat::formatPattern(swr, u"##.0") : QStringLiteral(">100");
}

QString aboutText(const AboutFacts& facts) {
    return QStringLiteral("Quendral %1\n"
                          "The desktop front end of a home-built SWR antenna analyser.\n\n"
                          "Qt version: %2\n"
                          "Port in use: %3\n"
                          "Settings: %4%5\n\n"
                          "Licence: %6. Quendral comes with no warranty.")
        .arg(facts.version, facts.qtVersion, facts.port, facts.settingsLocation,
             facts.settingsProblem.isEmpty()
                 ? QString()
                 : QStringLiteral("\nNot kept: ") + facts.settingsProblem,
             QString::fromUtf16(LicenceName));
}

} // namespace display
