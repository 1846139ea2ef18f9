#pragma once

#include "analysis/bandplan.h"

#include <QString>

#include <optional>
#include <vector>

// What to do to a wire element to bring its resonance to the target. The resonance goes as one
// over the length, so the length wants to change by f_resonance / f_target - 1.
namespace tuneadvice {

// The change of length as a fraction: negative to shorten, positive to lengthen.
double lengthChange(double resonanceMHz, double targetMHz);
// "Shorten by 1.4 %", "Lengthen by 0.8 %", or "On target" where the change rounds to 0.0 %.
QString adviceText(double change);
// The cut for an element of `elementLengthM`, in cm: negative to shorten. Nothing without a
// length.
std::optional<double> changeCm(double change, std::optional<double> elementLengthM);
// "Cut 28.6 cm", "Add 11.2 cm"; empty without a length or where the change rounds to nothing.
QString changeCmText(double change, std::optional<double> elementLengthM);

// The target Tune aims at unless one is typed: the middle of the band that holds the resonance,
// else the middle of the range.
double defaultTargetMHz(double resonanceMHz, const std::vector<bandplan::Band>& bands,
                        double rangeStartMHz, double rangeEndMHz);

} // namespace tuneadvice
