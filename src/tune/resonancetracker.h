#pragma once

#include "analysis/resonancefit.h"
#include "tune/tuneupdate.h"

#include <deque>
#include <optional>
#include <vector>

// Follows one resonance update by update while the antenna is adjusted. Each update measures the
// bottom of the dip and a few points on each flank, placed from the last fit, and the target;
// the dip is fitted again from those points and the last few updates', each moved by how far the
// resonance has gone since it was measured. Where the points stop looking like the dip that was
// followed, the tracker searches: a coarse look around where the dip was, wider each time, up to
// the whole range, until a dip is found again.
// Plain arithmetic: whoever owns the analyser measures what plan() asks, in its order, and hands
// the readings to take().
class ResonanceTracker {
  public:
    struct Sample {
        double frequencyMHz;
        double swr;
        double seconds; // when it was measured
    };

    // The points on each flank and the updates whose points a fit takes.
    static constexpr int FlankPoints = 4;
    static constexpr int WindowUpdates = 4;
    // The points of one look while searching.
    static constexpr int SearchPoints = 48;

    // Follows the dip `start` describes, inside the range from `lowMHz` to `highMHz`.
    ResonanceTracker(double lowMHz, double highMHz, const resonancefit::Fit& start);
    // Has no dip yet: searches around `aroundMHz`, starting narrow.
    ResonanceTracker(double lowMHz, double highMHz, double aroundMHz);

    // The frequencies the next update measures, in the order they are to be measured; the
    // target's is among them, last, where the dip's points do not already tell its SWR.
    std::vector<double> plan(double targetMHz) const;
    // What the update found from the readings at plan()'s frequencies (the same number, in the
    // same order, at the frequencies the analyser was tuned to), the update ending at `seconds`.
    TuneUpdate take(const std::vector<Sample>& samples, double seconds, double targetMHz);

    TuneUpdate::State state() const { return state_; }
    // The dip as last fitted; nothing before the first.
    const std::optional<resonancefit::Fit>& fit() const { return fit_; }
    // How far either side of the centre the flanks' outer points lie, in MHz.
    double reachMHz() const;
    // How far either side of the centre the dip's flanks rise to 4:1 on the fitted curve, the
    // flanks a sweep's analysis fits; at least reachMHz().
    double flanksMHz() const;

  private:
    // The centre followed, how fast it moves and how fast that changes, corrected by each
    // update's fitted centre with the gains of an alpha-beta-gamma filter.
    struct Motion {
        struct Gains {
            double centre;
            double moving;
            double turning;
        };
        double centreMHz = 0;
        double movingMHzPerSecond = 0;
        double turningMHzPerSecond2 = 0;
        double predicted(double dt) const;
        void correct(double measured, double dt, const Gains& gains);
    };

    std::vector<double> followPlan(double targetMHz) const;
    std::vector<double> searchPlan() const;
    TuneUpdate follow(const std::vector<Sample>& samples, double seconds, double targetMHz);
    TuneUpdate search(const std::vector<Sample>& samples, double seconds, double targetMHz);
    void startFollowing(const resonancefit::Fit& fit, double seconds);
    void lose(double seconds);
    // The level the flanks are placed at: 2:1 where the dip goes well below it, else halfway up.
    double flankReflection() const;
    std::pair<double, double> searchWindow() const;
    TuneUpdate reported(double seconds, double targetMHz, int exchanges,
                        std::optional<double> measuredTargetSwr = std::nullopt) const;

    double lowMHz_;
    double highMHz_;
    TuneUpdate::State state_ = TuneUpdate::State::Searching;
    std::optional<resonancefit::Fit> fit_;
    // The centre and its movement as followed, at `at_` seconds.
    Motion motion_;
    double at_ = 0;
    bool moved_ = false; // a movement has been measured since following began
    // The points of the last updates, the oldest first.
    std::deque<std::vector<Sample>> window_;
    int failures_ = 0;
    // The widening of the search: 0 for the narrowest look.
    int searchLevel_ = 0;
    double searchAroundMHz_ = 0;
    double searchHalfWidthMHz_ = 0;
};
