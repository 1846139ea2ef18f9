#pragma once

#include <optional>
#include <vector>

// The SWR minimum of a dip, fitted: the reflection of a series-resonant load, R + jX with
// X = R Q (f/f0 - f0/f), on a 50-ohm line, fitted by least squares to the points of the dip's two
// flanks; where that does not hold, the same seen through a lossy line, which scales the
// reflection by a factor fitted too. Its minimum lies at f0, where the reactance is zero.
namespace resonancefit {

struct Sample {
    double frequencyMHz;
    double swr;
};

struct Fit {
    double centreMHz;      // f0: the SWR minimum
    double uncertaintyKHz; // one standard deviation of the centre, from the scatter about the fit
    double q;
    double resistanceOhms;
    double minimumSwr;     // of the fitted curve, at f0
    double lineFactor = 1; // how much a lossy feed line scales the reflection by; 1 for none
};

// The fitted curve's reflection, |Γ|, at `frequencyMHz`.
double reflection(const Fit& fit, double frequencyMHz);

// The fit to `samples` (in rising frequency, at least five), started from a centre near the
// lowest reading. Nothing where fewer than two samples stand on either side of that start, where
// it does not converge, where the fitted minimum lies outside the
// samples, where the fitted values make no sense for a load, or where the samples scatter about
// the fitted curve by more than a resonance's readings do (an RMS of 0.02 in |Γ|, some 16 counts).
// `judgedOn`, where given, are the points the fitted curve's shape is judged against (the whole
// flanks, where the fit took only their lower parts).
std::optional<Fit> fit(const std::vector<Sample>& samples, double startCentreMHz,
                       const std::vector<Sample>& judgedOn = {});

} // namespace resonancefit
