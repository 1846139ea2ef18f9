#include "sim/antennamodel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LineOhms = 50.0;
}

AntennaModel::AntennaModel(Kind kind) : kind_(kind) {
    switch (kind) {
    case Kind::Dipole:
        resonances_ = {{14.2, 60.0, 12.0}};
        break;
    case Kind::Multiband:
        resonances_ = {{3.6, 56.0, 18.0},
                       {7.1, 62.0, 16.0},
                       {14.2, 58.0, 14.0},
                       {21.2, 66.0, 12.0},
                       {28.5, 72.0, 10.0}};
        break;
    case Kind::DummyLoad:
    case Kind::OpenLine:
        break;
    }
}

QStringList AntennaModel::names() {
    return {QStringLiteral("dipole"), QStringLiteral("dummy"), QStringLiteral("open"),
            QStringLiteral("multiband")};
}

std::optional<AntennaModel> AntennaModel::fromName(const QString& name) {
    const QStringList all = names();
    const auto index = all.indexOf(name.toLower());
    if (index < 0)
        return std::nullopt;
    return AntennaModel(static_cast<Kind>(index));
}

QString AntennaModel::name() const {
    return names().at(static_cast<int>(kind_));
}

double AntennaModel::resonanceReflection(const Resonance& r, double frequencyMHz, double shiftMHz) {
    // A series resonant circuit: R + jX with X = R Q (f/f0 - f0/f).
    const double f = std::max(frequencyMHz, 1e-6);
    const double f0 = r.centreMHz + shiftMHz;
    const double reactance = r.resistanceOhms * r.q * (f / f0 - f0 / f);
    const std::complex<double> z(r.resistanceOhms, reactance);
    return std::abs((z - LineOhms) / (z + LineOhms));
}

double AntennaModel::reflection(double frequencyMHz, double shiftMHz) const {
    switch (kind_) {
    case Kind::DummyLoad:
        return 0.0;
    case Kind::OpenLine:
        return 1.0;
    case Kind::Dipole:
    case Kind::Multiband:
        break;
    }
    double best = 1.0;
    for (const Resonance& r : resonances_)
        best = std::min(best, resonanceReflection(r, frequencyMHz, shiftMHz));
    return best;
}
