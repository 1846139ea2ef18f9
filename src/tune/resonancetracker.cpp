#include "tune/resonancetracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far the flanks' points stand from the centre, as fractions of the crossing's distance.
constexpr double FlankSpread[ResonanceTracker::FlankPoints] = {0.6, 0.85, 1.1, 1.35};
// The fit of one update's points may stray this far from them before the dip counts as left.
constexpr double MostRmsReflection = 0.04;
// Fits that fail in a row before the dip counts as lost.
constexpr int MostFailures = 3;
// How strongly a fitted centre pulls the followed one, its movement and the movement's change
// (a hand slowing down and turning back).
constexpr double CentreGain = 0.7;
constexpr double MovementGain = 0.3;
constexpr double TurningGain = 0.03;
// A dip found by a search is a minimum below this that the curve rises from on both sides.
constexpr double FoundBelowSwr = 3;
constexpr double RiseNeeded = 1.15;
// The narrowest look: under it a search that found a minimum takes the dip as found.
constexpr double NarrowestHalfWidthMHz = 0.004;
constexpr double FirstHalfWidthMHz = 0.05;

double reflectionOf(double swr) {
    return std::isfinite(swr) && swr >= 1 ? (swr - 1) / (swr + 1) : 1;
}

std::vector<resonancefit::Sample> fitSamples(const std::vector<ResonanceTracker::Sample>& samples) {
    std::vector<resonancefit::Sample> out;
    out.reserve(samples.size());
    for (const auto& s : samples)
        out.push_back({s.frequencyMHz, s.swr});
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.frequencyMHz < b.frequencyMHz; });
    return out;
}

double rmsOff(const resonancefit::Fit& fit, const std::vector<ResonanceTracker::Sample>& samples) {
    double squares = 0;
    for (const auto& s : samples) {
        const double off = resonancefit::reflectionAt(fit, s.frequencyMHz) - reflectionOf(s.swr);
        squares += off * off;
    }
    return samples.empty() ? 0 : std::sqrt(squares / static_cast<double>(samples.size()));
}

// The centre that puts the curve of `shape` closest to `samples` (least squares in reflection),
// within `reachMHz` of `aroundMHz`.
double centreWithShape(resonancefit::Fit shape,
                       const std::vector<ResonanceTracker::Sample>& samples, double aroundMHz,
                       double reachMHz) {
    const auto cost = [&](double centreMHz) {
        shape.centreMHz = centreMHz;
        return rmsOff(shape, samples);
    };
    double low = aroundMHz - reachMHz;
    double high = aroundMHz + reachMHz;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = high - ratio * (high - low);
    double b = low + ratio * (high - low);
    double costA = cost(a);
    double costB = cost(b);
    while (high - low > 1e-7) {
        if (costA < costB) {
            high = b;
            b = a;
            costB = costA;
            a = high - ratio * (high - low);
            costA = cost(a);
        } else {
            low = a;
            a = b;
            costA = costB;
            b = low + ratio * (high - low);
            costB = cost(b);
        }
    }
    return (low + high) / 2;
}

double meanSeconds(const std::vector<ResonanceTracker::Sample>& samples) {
    double sum = 0;
    for (const auto& s : samples)
        sum += s.seconds;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

} // namespace

double ResonanceTracker::Motion::predicted(double dt) const {
    return centreMHz + movingMHzPerSecond * dt + turningMHzPerSecond2 * dt * dt / 2;
}

void ResonanceTracker::Motion::correct(double measured, double dt, const Gains& gains) {
    const double off = measured - predicted(dt);
    centreMHz = predicted(dt) + gains.centre * off;
    movingMHzPerSecond += turningMHzPerSecond2 * dt + gains.moving * off / dt;
    turningMHzPerSecond2 += 2 * gains.turning * off / (dt * dt);
}

ResonanceTracker::ResonanceTracker(double lowMHz, double highMHz, const resonancefit::Fit& start)
    : lowMHz_(lowMHz), highMHz_(highMHz) {
    startFollowing(start, 0);
}

ResonanceTracker::ResonanceTracker(double lowMHz, double highMHz, double aroundMHz)
    : lowMHz_(lowMHz), highMHz_(highMHz), searchAroundMHz_(aroundMHz),
      searchHalfWidthMHz_(FirstHalfWidthMHz) {}

void ResonanceTracker::startFollowing(const resonancefit::Fit& fit, double seconds) {
    state_ = TuneUpdate::State::Following;
    fit_ = fit;
    motion_ = Motion{fit.centreMHz, 0, 0};
    moved_ = false;
    at_ = seconds;
    failures_ = 0;
    window_.clear();
}

void ResonanceTracker::lose(double seconds) {
    state_ = TuneUpdate::State::Searching;
    searchAroundMHz_ = motion_.predicted(seconds - at_);
    searchHalfWidthMHz_ = std::max(2 * reachMHz(), FirstHalfWidthMHz);
    searchLevel_ = 0;
    window_.clear();
    failures_ = 0;
}

double ResonanceTracker::flankReflection() const {
    const double bottom = reflectionOf(fit_->minimumSwr);
    constexpr double TwoToOne = 1.0 / 3.0;
    if (bottom < reflectionOf(1.8))
        return TwoToOne;
    return (bottom + fit_->lineFactor) / 2;
}

double ResonanceTracker::reachMHz() const {
    if (!fit_)
        return 0;
    const auto c = resonancefit::crossings(*fit_, flankReflection());
    if (!c)
        return 0;
    return FlankSpread[FlankPoints - 1] *
           std::max(fit_->centreMHz - c->first, c->second - fit_->centreMHz);
}

double ResonanceTracker::flanksMHz() const {
    const double reach = reachMHz();
    if (!fit_)
        return reach;
    constexpr double FourToOne = 3.0 / 5.0;
    const auto c = resonancefit::crossings(*fit_, FourToOne);
    if (!c)
        return 2 * reach;
    return std::max(reach, std::max(fit_->centreMHz - c->first, c->second - fit_->centreMHz));
}

std::vector<double> ResonanceTracker::plan(double targetMHz) const {
    return state_ == TuneUpdate::State::Following ? followPlan(targetMHz) : searchPlan();
}

std::vector<double> ResonanceTracker::followPlan(double targetMHz) const {
    resonancefit::Fit at = *fit_;
    at.centreMHz = motion_.centreMHz;
    const auto c = resonancefit::crossings(at, flankReflection());
    const double below = c ? at.centreMHz - c->first : 0.01;
    const double above = c ? c->second - at.centreMHz : 0.01;
    const auto inRange = [this](double f) { return std::clamp(f, lowMHz_, highMHz_); };
    // Lower and upper flank in turn, so that both are measured at the same mean time.
    std::vector<double> out;
    for (int i = 0; i < FlankPoints; ++i) {
        out.push_back(inRange(at.centreMHz - FlankSpread[i] * below));
        out.push_back(inRange(at.centreMHz + FlankSpread[i] * above));
        if (i == 0)
            out.push_back(inRange(at.centreMHz));
    }
    const double outer = FlankSpread[FlankPoints - 1];
    if (targetMHz < at.centreMHz - outer * below || targetMHz > at.centreMHz + outer * above)
        out.push_back(inRange(targetMHz));
    return out;
}

std::pair<double, double> ResonanceTracker::searchWindow() const {
    const double half = searchHalfWidthMHz_ * std::pow(2.0, searchLevel_);
    double low = searchAroundMHz_ - half;
    double high = searchAroundMHz_ + half;
    // A window that meets an end of the range slides inward rather than shrinking.
    if (low < lowMHz_) {
        high = std::min(highMHz_, high + (lowMHz_ - low));
        low = lowMHz_;
    }
    if (high > highMHz_) {
        low = std::max(lowMHz_, low - (high - highMHz_));
        high = highMHz_;
    }
    return {low, high};
}

std::vector<double> ResonanceTracker::searchPlan() const {
    const auto [low, high] = searchWindow();
    std::vector<double> out;
    out.reserve(SearchPoints);
    for (int i = 0; i < SearchPoints; ++i)
        out.push_back(low + (high - low) * i / (SearchPoints - 1));
    return out;
}

TuneUpdate ResonanceTracker::take(const std::vector<Sample>& samples, double seconds,
                                  double targetMHz) {
    return state_ == TuneUpdate::State::Following ? follow(samples, seconds, targetMHz)
                                                  : search(samples, seconds, targetMHz);
}

TuneUpdate ResonanceTracker::follow(const std::vector<Sample>& samples, double seconds,
                                    double targetMHz) {
    const std::size_t dipCount = 2 * FlankPoints + 1;
    const std::vector<Sample> dip(samples.begin(),
                                  samples.begin() + std::min(dipCount, samples.size()));
    const std::optional<double> targetSwr =
        samples.size() > dipCount ? std::optional(samples.back().swr) : std::nullopt;
    const int exchanges = static_cast<int>(samples.size());
    const double lowest =
        std::min_element(dip.begin(), dip.end(), [](const Sample& a, const Sample& b) {
            return a.swr < b.swr;
        })->swr;
    // High everywhere it looks: the dip has gone (a jump, a cut wire, a disconnected antenna).
    if (lowest > std::max(FoundBelowSwr, fit_->minimumSwr * 2)) {
        lose(seconds);
        return reported(seconds, targetMHz, exchanges);
    }

    window_.push_back(dip);
    while (window_.size() > WindowUpdates)
        window_.pop_front();
    const double t = meanSeconds(dip);
    const double predicted = motion_.predicted(t - at_);
    // Each earlier point moved by how far the resonance has gone since it was measured.
    std::vector<Sample> moved;
    for (const auto& update : window_)
        for (Sample s : update) {
            s.frequencyMHz += motion_.movingMHzPerSecond * (t - s.seconds);
            moved.push_back(s);
        }
    auto fitted = resonancefit::fit(fitSamples(moved), predicted);
    if (!fitted || rmsOff(*fitted, dip) > MostRmsReflection) {
        // The earlier points may no longer belong to the dip (a sudden step): this update alone.
        fitted = resonancefit::fit(fitSamples(dip), predicted);
        if (fitted && rmsOff(*fitted, dip) <= MostRmsReflection) {
            window_.clear();
            window_.push_back(dip);
        } else {
            fitted.reset();
        }
    }
    if (!fitted) {
        if (++failures_ >= MostFailures)
            lose(seconds);
        return reported(seconds, targetMHz, exchanges, targetSwr);
    }
    failures_ = 0;

    // The shape (Q, R, the line's loss) from the fit of the last updates; the centre from this
    // update's points alone with that shape, so that it does not lag behind a resonance that
    // turns.
    const double measured =
        centreWithShape(*fitted, dip, fitted->centreMHz, std::max(reachMHz() / 4, 0.001));
    const double dt = t - at_;
    if (!moved_ || !(dt > 0)) {
        motion_ = Motion{measured, 0, 0};
        moved_ = true;
    } else {
        motion_.correct(measured, dt, {CentreGain, MovementGain, TurningGain});
    }
    at_ = t;
    fit_ = fitted;
    return reported(seconds, targetMHz, exchanges, targetSwr);
}

TuneUpdate ResonanceTracker::search(const std::vector<Sample>& samples, double seconds,
                                    double targetMHz) {
    const int exchanges = static_cast<int>(samples.size());
    std::size_t best = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i].swr < samples[best].swr)
            best = i;
    const auto [low, high] = searchWindow();
    const bool wholeRange = low <= lowMHz_ && high >= highMHz_;
    bool found = !samples.empty() && samples[best].swr < FoundBelowSwr;
    if (found) {
        // A minimum the curve rises from on both sides, or at an end of the range.
        const double rise = samples[best].swr * RiseNeeded;
        const auto risesTo = [&](auto first, auto last) {
            return std::any_of(first, last, [&](const Sample& s) { return s.swr >= rise; });
        };
        const bool atLow = best == 0 && low <= lowMHz_;
        const bool atHigh = best + 1 == samples.size() && high >= highMHz_;
        found = (atLow || risesTo(samples.begin(), samples.begin() + best)) &&
                (atHigh || risesTo(samples.begin() + best + 1, samples.end()));
    }
    if (!found) {
        if (!wholeRange)
            ++searchLevel_;
        state_ = wholeRange ? TuneUpdate::State::NoDip : TuneUpdate::State::Searching;
        TuneUpdate update;
        update.state = state_;
        update.seconds = seconds;
        update.targetMHz = targetMHz;
        update.exchanges = exchanges;
        return update;
    }
    // The points of the dip itself, below 4:1, for the fit.
    std::vector<Sample> dip;
    for (const Sample& s : samples)
        if (s.swr < 4)
            dip.push_back(s);
    auto fitted = resonancefit::fit(fitSamples(dip), samples[best].frequencyMHz);
    const double step = (high - low) / (SearchPoints - 1);
    if (!fitted && step > NarrowestHalfWidthMHz / 2) {
        // Too few points across the dip to fit it: a closer look around its lowest point.
        searchAroundMHz_ = samples[best].frequencyMHz;
        searchHalfWidthMHz_ = std::max(4 * step, NarrowestHalfWidthMHz);
        searchLevel_ = 0;
        state_ = TuneUpdate::State::Searching;
        TuneUpdate update;
        update.state = state_;
        update.seconds = seconds;
        update.targetMHz = targetMHz;
        update.exchanges = exchanges;
        return update;
    }
    if (!fitted) {
        // A dip narrower than anything a fit can be made of: followed from its lowest point.
        const double swr = std::max(samples[best].swr, 1.0);
        fitted = resonancefit::Fit{samples[best].frequencyMHz, step * 1000, 200, 50 * swr, swr};
    }
    startFollowing(*fitted, meanSeconds(samples));
    return reported(seconds, targetMHz, exchanges);
}

TuneUpdate ResonanceTracker::reported(double seconds, double targetMHz, int exchanges,
                                      std::optional<double> measuredTargetSwr) const {
    TuneUpdate update;
    update.state = state_;
    update.seconds = seconds;
    update.targetMHz = targetMHz;
    update.exchanges = exchanges;
    // A dip taken over from a sweep or a search is followed once an update of its own has fitted
    // it.
    if (state_ != TuneUpdate::State::Following || !fit_ || !moved_) {
        update.state =
            state_ == TuneUpdate::State::Following ? TuneUpdate::State::Searching : state_;
        return update;
    }
    resonancefit::Fit now = *fit_;
    now.centreMHz = motion_.predicted(std::max(0.0, seconds - at_));
    update.resonanceMHz = now.centreMHz;
    update.uncertaintyKHz = fit_->uncertaintyKHz;
    update.resonanceSwr = fit_->minimumSwr;
    update.movingKHzPerSecond = motion_.movingMHzPerSecond * 1000;
    if (fit_->minimumSwr < 2)
        if (const auto c = resonancefit::crossings(now, 1.0 / 3.0))
            update.bandwidthKHz = (c->second - c->first) * 1000;
    // The target's own reading where it was measured, else the fitted curve's there.
    update.targetSwr = measuredTargetSwr ? *measuredTargetSwr : resonancefit::swrAt(now, targetMHz);
    return update;
}
