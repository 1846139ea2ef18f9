#pragma once

#include <QString>
#include <QStringList>

#include <complex>
#include <optional>
#include <vector>

// A load on the end of the analyser's 50-ohm bridge, seen as its reflection coefficient.
class AntennaModel {
  public:
    enum class Kind { Dipole, DummyLoad, OpenLine, Multiband };

    explicit AntennaModel(Kind kind = Kind::Dipole);

    static std::optional<AntennaModel> fromName(const QString& name);
    static QStringList names();
    QString name() const;
    Kind kind() const { return kind_; }

    // Magnitude of the reflection coefficient at `frequencyMHz`, from 0 (matched) to 1, with
    // every resonance moved by `shiftMHz`.
    double reflection(double frequencyMHz, double shiftMHz = 0) const;

  private:
    struct Resonance {
        double centreMHz;
        double resistanceOhms;
        double q;
    };
    static double resonanceReflection(const Resonance& r, double frequencyMHz, double shiftMHz);

    Kind kind_;
    std::vector<Resonance> resonances_;
};
