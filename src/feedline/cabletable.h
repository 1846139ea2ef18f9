#pragma once

#include "feedline/lossinterpolation.h"

#include <QString>

#include <vector>

// The common 50-ohm coaxial cables a user picks from, with their matched loss per 100 m at the
// frequencies their makers publish.
namespace cabletable {

struct Cable {
    QString name;
    std::vector<LossPoint> per100m; // rising in frequency
};

const std::vector<Cable>& cables();
// The cable of this name, matched without regard to case, spaces or hyphens ("rg213" is
// "RG-213"); nothing for a name not in the table.
const Cable* find(const QString& name);
// The loss in dB per 100 m at `frequencyMHz`, interpolated as a line's loss grows.
double lossPer100m(const Cable& cable, double frequencyMHz);

} // namespace cabletable
