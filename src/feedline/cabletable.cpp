#include "feedline/cabletable.h"

namespace cabletable {

namespace {
// Figures published per 100 ft, in dB per 100 m.
constexpr double PerHundredFeet = 100 / 30.48;

QString folded(const QString& name) {
    QString out;
    for (const QChar c : name) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            out += c.toLower();
    }
    return out;
}
} // namespace

const std::vector<Cable>& cables() {
    static const std::vector<Cable> table{
        // Satec's RG-174 (MIL-C-17F) data sheet; Belden's figures for RG-174 were not found.
        {QStringLiteral("RG-174"), {{10, 9.5}, {100, 31.0}, {200, 51.0}}},
        // Satec's RG-58 Premium data sheet; Belden's figures for RG-58 (8240) were not found.
        {QStringLiteral("RG-58"), {{10, 4.2}, {50, 10.5}, {100, 15.1}}},
        // No maker's figures were found for RG-8X: these, per 100 ft, are from the Santa Clara
        // County ARES/RACES cable table.
        {QStringLiteral("RG-8X"),
         {{10, 1.0 * PerHundredFeet},
          {30, 2.0 * PerHundredFeet},
          {50, 2.3 * PerHundredFeet},
          {150, 4.7 * PerHundredFeet}}},
        // Satec's RG-213 (MIL-C-17F) data sheet; Belden's and Draka's figures were not found.
        {QStringLiteral("RG-213"), {{10, 1.8}, {100, 6.8}, {200, 9.0}}},
        // Times Microwave's figures per 100 ft, as quoted in the Santa Clara County ARES/RACES
        // cable table; the LMR-400 data sheet itself was not found.
        {QStringLiteral("LMR-400"),
         {{10, 0.4 * PerHundredFeet},
          {30, 0.7 * PerHundredFeet},
          {50, 0.9 * PerHundredFeet},
          {150, 1.5 * PerHundredFeet},
          {220, 1.9 * PerHundredFeet},
          {450, 2.7 * PerHundredFeet}}},
        // Belden's H155 data sheet.
        {QStringLiteral("H-155"), {{5, 2.5}, {50, 6.9}, {100, 9.1}}},
        // SSB-Electronic's figures were not found: these are from the OeVSV wiki's cable table
        // (Antennenkabel), which starts at 145 MHz.
        {QStringLiteral("Aircell 7"), {{145, 7.9}, {432, 14.1}}},
        // Ecoflex is SSB-Electronic's, not Messi & Paoloni's; neither maker's figures were
        // found: these are from the OeVSV wiki's cable table (Antennenkabel).
        {QStringLiteral("Ecoflex 10"), {{145, 4.8}, {432, 8.9}}},
    };
    return table;
}

const Cable* find(const QString& name) {
    const QString key = folded(name);
    for (const Cable& cable : cables()) {
        if (folded(cable.name) == key)
            return &cable;
    }
    return nullptr;
}

double lossPer100m(const Cable& cable, double frequencyMHz) {
    return lossinterpolation::powerLaw(cable.per100m, frequencyMHz);
}

} // namespace cabletable
