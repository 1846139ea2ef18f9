#pragma once

#include "analysis/sweepanalysis.h"
#include "sweepdata/sweepdetails.h"

#include <optional>
#include <vector>

// Where a search for resonances measures again after its coarse pass: a few points a dip. Each
// flank's crossing of a level half-way up the dip is bisected between the coarse points either
// side of it; from the two crossings, points go across the bottom and up both flanks; the fit of
// the dip over all its points, coarse and fine, gives its centre (see DipLocator).
namespace resonanceplan {

// The exchanges a dip is given, on average over the dips of one search (its settling exchange,
// its bisections and its placed points): 38 at the coarse step of 1 to 30 MHz, 29 kHz, and in
// proportion to the step at others, so that a dip of a given width gets about as many points,
// coarse and fine, whatever the range: 79 at the 60 kHz of 0 to 60 MHz.
constexpr int ExchangesPerDip = 38;
constexpr double ExchangesPerDipAtStepMHz = 0.029;
int exchangesPerDip(double coarseStepMHz);
// Bisections of each flank's crossing: down to an eighth of the coarse step.
constexpr int Bisections = 3;
// Points every dip gets across its bottom, in half-widths between its crossings from the centre.
constexpr double BottomOffsets[] = {-0.7, -0.35, 0, 0.35, 0.7};
// The flank pairs stand evenly between these half-widths from the centre, on both sides: where a
// reading says most about where the centre lies, from about 1.5:1 to a little past 2:1.
constexpr double FlankPairsFrom = 0.5;
constexpr double FlankPairsTo = 1.1;

// Where a flank crosses the dip's level: between a point below the level, nearer the bottom, and
// one at or above it.
struct Bracket {
    double insideMHz;
    double insideSwr;
    double outsideMHz;
    double outsideSwr;
    friend bool operator==(const Bracket&, const Bracket&) = default;
};

struct DipPlan {
    double bottomMHz; // the dip's lowest coarse point
    // Half-way up the dip in |Γ|, from its bottom to the lower of its flanks' tops (SWR 4 at
    // most): about 2:1 for a deep dip.
    double levelSwr;
    std::optional<Bracket> lower; // nothing where the dip has no flank on that side in the range
    std::optional<Bracket> upper;
    // Pairs of points on the flanks beyond those every dip gets.
    int flankPairs = 0;

    // The fine points: the bisections, the points across the bottom and the flank pairs.
    int points() const;
    // The same with the settling exchange before them.
    int exchanges() const { return points() + 1; }
};

// The plans for the dips `analysis` found in a coarse pass of `coarse` (in rising frequency, step
// `coarseStepMHz`), in the dips' order; a dip that rises on neither side inside the range gets
// none. The flank pairs share out what the dips' fixed points leave of exchangesPerDip() a dip, a
// pair at a time to the
// fitted dip whose points so far tell least about its centre (the sum of the squared slopes of its
// fitted |Γ| with respect to the centre, at the coarse points and the pairs given to it).
std::vector<DipPlan> plan(const std::vector<PointDetails>& coarse, double coarseStepMHz,
                          const sweepanalysis::Analysis& analysis);

// All the exchanges of the plans.
int exchanges(const std::vector<DipPlan>& plans);

} // namespace resonanceplan
