#pragma once

#include "feedline/lossinterpolation.h"

#include <QString>

#include <optional>
#include <vector>

// The line between the analyser and the antenna, as the user described it.
struct Feedline {
    // In the order of AppSettings::FeedlineSetup::Kind, which keeps them.
    enum class Kind { None, Cable, Other, Measured };
    enum class LengthUnit { Metres, Feet };

    static constexpr double MetresPerFoot = 0.3048;

    Kind kind = Kind::None;
    // The cable's name in the table (Kind::Cable).
    QString cableName;
    // The length as the user typed it, in the unit they chose (Kind::Cable and Kind::Other).
    double length = 0;
    LengthUnit unit = LengthUnit::Metres;
    // The loss in dB per 100 m at two frequencies the user typed (Kind::Other).
    LossPoint otherFirst;
    LossPoint otherSecond;
    // The whole line's one-way loss in dB, measured at each frequency (Kind::Measured), in
    // rising frequency.
    std::vector<LossPoint> measured;

    bool operator==(const Feedline&) const = default;

    double lengthMetres() const;
    // The line's one-way matched loss in dB at `frequencyMHz`: 0 for no line; nothing where it is
    // not known (a cable not in the table, two typed frequencies that are the same, a measured
    // curve that does not reach this frequency).
    std::optional<double> lossDb(double frequencyMHz) const;
};
