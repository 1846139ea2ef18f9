#include "analysis/sweepanalysis.h"

#include "numbertext/textformat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sweepanalysis {
namespace {

double crossing(const PointDetails& a, const PointDetails& b, double level) {
    if (b.swr == a.swr)
        return a.frequencyMHz;
    return a.frequencyMHz + (level - a.swr) * (b.frequencyMHz - a.frequencyMHz) / (b.swr - a.swr);
}

// The vertex of the parabola through the minimum and its two neighbours, kept between them.
double refinedFrequency(const std::vector<PointDetails>& p, int first, int last) {
    if (first != last)
        return (p[first].frequencyMHz + p[last].frequencyMHz) / 2;
    const int n = static_cast<int>(p.size());
    if (first == 0 || first == n - 1)
        return p[first].frequencyMHz;
    const double x0 = p[first - 1].frequencyMHz, x1 = p[first].frequencyMHz,
                 x2 = p[first + 1].frequencyMHz;
    const double y0 = p[first - 1].swr, y1 = p[first].swr, y2 = p[first + 1].swr;
    const double denominator = (x0 - x1) * (x0 - x2) * (x1 - x2);
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator;
    const double b =
        (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator;
    if (!(a > 0) || !std::isfinite(a) || !std::isfinite(b))
        return x1;
    return std::clamp(-b / (2 * a), x0, x2);
}

// The dip of points `from` to `to` taken from its fine points alone, where it has some: their
// lowest value, at the middle of a run of equal lowest values, or refined by the parabola through
// the fine points either side.
std::optional<Dip> dipFromFinePoints(const std::vector<PointDetails>& p, int from, int to) {
    std::vector<PointDetails> fine;
    std::vector<int> at;
    for (int j = from; j <= to; ++j)
        if (p[j].fine) {
            fine.push_back(p[j]);
            at.push_back(j);
        }
    if (fine.empty())
        return std::nullopt;
    const int n = static_cast<int>(fine.size());
    int first = 0;
    for (int j = 0; j < n; ++j)
        if (fine[j].swr < fine[first].swr)
            first = j;
    int last = first;
    while (last + 1 < n && fine[last + 1].swr == fine[first].swr)
        ++last;
    return Dip{
        refinedFrequency(fine, first, last), fine[first].swr, at[(first + last) / 2], {}, {}};
}

Bandwidth bandwidthAt(const std::vector<PointDetails>& p, int first, int last, double level) {
    Bandwidth bw{level, std::nullopt, std::nullopt};
    for (int j = first - 1; j >= 0; --j)
        if (p[j].swr >= level) {
            bw.lowerMHz = crossing(p[j], p[j + 1], level);
            break;
        }
    for (int j = last + 1; j < static_cast<int>(p.size()); ++j)
        if (p[j].swr >= level) {
            bw.upperMHz = crossing(p[j - 1], p[j], level);
            break;
        }
    return bw;
}

} // namespace

std::optional<double> Bandwidth::widthKHz() const {
    if (!lowerMHz || !upperMHz)
        return std::nullopt;
    return (*upperMHz - *lowerMHz) * 1000;
}

std::optional<double> Bandwidth::percentOf(double centreMHz) const {
    const auto width = widthKHz();
    if (!width || centreMHz == 0)
        return std::nullopt;
    return *width / 1000 / centreMHz * 100;
}

double scatterNear(const std::vector<PointDetails>& points, int index) {
    constexpr int Reach = 40;
    const int n = static_cast<int>(points.size());
    std::vector<double> sizes;
    for (int k = std::max(1, index - Reach); k <= std::min(n - 2, index + Reach); ++k)
        sizes.push_back(std::abs(points[k - 1].swr - 2 * points[k].swr + points[k + 1].swr));
    // Fewer points say more of the curve's bend than of its scatter.
    if (sizes.size() < 2 * Reach)
        return 0;
    auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    return *middle;
}

double prominenceNeeded(const PointDetails& lowest) {
    // Where the readings are not known (a loaded file), a forward reading of 800 counts.
    constexpr double MillivoltsPerCount = 5000.0 / 1024;
    constexpr double UnknownForwardMillivolts = 800 * MillivoltsPerCount;
    constexpr double Counts = 12;
    constexpr double Least = 0.05;
    const double forward = lowest.forwardMillivolts.value_or(UnknownForwardMillivolts);
    const double reverse =
        lowest.reverseMillivolts.value_or(forward * (lowest.swr - 1) / (lowest.swr + 1));
    const double margin = forward - reverse;
    if (!(margin > 0))
        return std::numeric_limits<double>::infinity();
    // SWR = (F + R) / (F - R): one count of either reading moves it by this much at most.
    const double perCount =
        MillivoltsPerCount * 2 * std::hypot(forward, reverse) / (margin * margin);
    return std::max(Least, Counts * perCount);
}

namespace {

// A rise of this many times the scatter (the median size of second differences) is no wobble of
// noise.
constexpr double ScatterTimes = 5;

// What the curve does from a minimum towards each side: rises by the margin, meets a lower value
// first (on the left also an equal one, so that of equal minima in one valley only the first
// stands out), or reaches the end of the sweep first. Worked out for every point at once, so that
// a long noisy stretch costs no more than a short one: the nearest lower point either way, and
// the highest point between two points from a table of maxima over spans of 2^k points.
enum class Side { Risen, Lower, End };
class Sides {
  public:
    explicit Sides(const std::vector<PointDetails>& p) : p_(p), n_(static_cast<int>(p.size())) {
        nextLower_.assign(n_, n_);
        previousLowerOrEqual_.assign(n_, -1);
        std::vector<int> stack;
        for (int i = n_ - 1; i >= 0; --i) {
            while (!stack.empty() && !(p[stack.back()].swr < p[i].swr))
                stack.pop_back();
            nextLower_[i] = stack.empty() ? n_ : stack.back();
            stack.push_back(i);
        }
        stack.clear();
        for (int i = 0; i < n_; ++i) {
            while (!stack.empty() && p[stack.back()].swr > p[i].swr)
                stack.pop_back();
            previousLowerOrEqual_[i] = stack.empty() ? -1 : stack.back();
            stack.push_back(i);
        }
        highest_.emplace_back();
        for (const PointDetails& point : p)
            highest_[0].push_back(point.swr);
        for (int span = 1; 2 * span <= n_; span *= 2) {
            const std::vector<double>& below = highest_.back();
            std::vector<double> level(n_ - 2 * span + 1);
            for (int i = 0; i + 2 * span <= n_; ++i)
                level[i] = std::max(below[i], below[i + span]);
            highest_.push_back(std::move(level));
        }
    }

    Side left(int first, double margin) const {
        return side(previousLowerOrEqual_[first], first, margin);
    }
    Side right(int last, double margin) const { return side(nextLower_[last], last, margin); }

  private:
    // From the minimum at `at` to `stop` (a lower point, or one past an end), not counting either.
    Side side(int stop, int at, double margin) const {
        const int from = std::min(stop, at) + 1;
        const int to = std::max(stop, at) - 1;
        if (from <= to &&
            highestBetween(std::max(from, 0), std::min(to, n_ - 1)) - p_[at].swr >= margin)
            return Side::Risen;
        return stop < 0 || stop >= n_ ? Side::End : Side::Lower;
    }
    double highestBetween(int from, int to) const {
        int level = 0;
        while ((2 << level) <= to - from + 1)
            ++level;
        return std::max(highest_[level][from], highest_[level][to - (1 << level) + 1]);
    }

    const std::vector<PointDetails>& p_;
    int n_;
    std::vector<int> nextLower_;
    std::vector<int> previousLowerOrEqual_;
    std::vector<std::vector<double>> highest_;
};

constexpr double FitCeiling = 4;

// A dip's two flanks: outward from its lowest readings up to SWR 4, and on each side up to the
// highest point before the curve falls again by `margin` into a neighbouring dip.
struct Flanks {
    std::pair<int, int> fitted; // cut to the same height
    std::pair<int, int> whole;  // as far as they reach, on which the fit's shape is judged
};
Flanks flanks(const std::vector<PointDetails>& p, int first, int last, double margin) {
    const auto reach = [&](int from, int step) {
        double highest = p[from].swr;
        int top = from; // the highest point on the way, where the flank ends
        for (int next = from + step; next >= 0 && next < static_cast<int>(p.size()); next += step) {
            const double swr = p[next].swr;
            if (swr > FitCeiling || swr < highest - margin)
                break;
            if (swr >= highest) {
                highest = swr;
                top = next;
            }
        }
        return top;
    };
    int from = reach(first, -1);
    int to = reach(last, +1);
    // Both flanks up to the same height, a little under the lower of the two tops: near a hump
    // the curve is already the neighbouring resonance's, and one flank reaching higher than the
    // other would weigh the fit to its side.
    // Not where a flank runs to the end of the sweep, nor where it would leave fewer than three
    // points a side.
    const int n = static_cast<int>(p.size());
    if (from == 0 || to == n - 1)
        return {{from, to}, {from, to}};
    const double bottom = p[first].swr;
    const double level = bottom + 0.8 * (std::min(p[from].swr, p[to].swr) - bottom);
    int cutFrom = from;
    int cutTo = to;
    while (cutFrom < first && p[cutFrom].swr > level)
        ++cutFrom;
    while (cutTo > last && p[cutTo].swr > level)
        --cutTo;
    if (first - cutFrom < 3 || cutTo - last < 3)
        return {{from, to}, {from, to}};
    return {{cutFrom, cutTo}, {from, to}};
}

std::vector<resonancefit::Sample> samplesOf(const std::vector<PointDetails>& p,
                                            std::pair<int, int> range) {
    // A few thousand points describe a flank as well as tens of thousands, in a fraction of the
    // time.
    constexpr int MostSamples = 3000;
    const int stride =
        std::max(1, (range.second - range.first + 1 + MostSamples - 1) / MostSamples);
    std::vector<resonancefit::Sample> samples;
    for (int k = range.first; k <= range.second; k += stride)
        if (!p[k].swrClipped &&
            (samples.empty() || p[k].frequencyMHz > samples.back().frequencyMHz))
            samples.push_back({p[k].frequencyMHz, p[k].swr});
    return samples;
}

// Drops the readings that stand alone far below a smooth curve: both neighbours, a few kHz away,
// higher by the margin a dip needs and by several times the curve's own step beside them. That is
// a glitch of the line or the converter; a narrow resonance falls to its bottom in steps like its
// neighbours'.
void dropGlitches(std::vector<PointDetails>& p) {
    constexpr double NarrowMHz = 0.004;
    constexpr double StepsTimes = 4;
    std::vector<PointDetails> kept;
    kept.reserve(p.size());
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i) {
        if (i >= 2 && i + 2 < n && p[i + 1].frequencyMHz - p[i - 1].frequencyMHz <= NarrowMHz) {
            const double drop = std::min(p[i - 1].swr, p[i + 1].swr) - p[i].swr;
            const double step = std::max(std::abs(p[i - 1].swr - p[i - 2].swr),
                                         std::abs(p[i + 1].swr - p[i + 2].swr));
            if (drop >= prominenceNeeded(p[i]) && drop >= StepsTimes * step)
                continue;
        }
        kept.push_back(p[i]);
    }
    p = std::move(kept);
}

} // namespace

Analysis analyse(const std::vector<PointDetails>& points) {
    Analysis result;
    std::vector<PointDetails> p;
    p.reserve(points.size());
    for (const PointDetails& point : points) {
        if (point.usable)
            p.push_back(point);
        else
            ++result.leftOut;
    }
    // The table of a repeating sweep keeps an earlier, longer pass's points past those of the last
    // one: only the points up to where the frequencies fall back belong together. A frequency
    // repeated (a file may hold one twice) counts once.
    for (std::size_t k = 1; k < p.size(); ++k) {
        if (p[k].frequencyMHz < p[k - 1].frequencyMHz) {
            result.staleTail = static_cast<int>(p.size() - k);
            p.resize(k);
            break;
        }
        if (p[k].frequencyMHz == p[k - 1].frequencyMHz) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
        }
    }
    dropGlitches(p);
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i)
        if (!result.lowestSwr || p[i].swr < *result.lowestSwr) {
            result.lowestSwr = p[i].swr;
            result.lowestFrequencyMHz = p[i].frequencyMHz;
        }

    const Sides sides(p);
    for (int i = 0; i < n;) {
        int last = i;
        while (last + 1 < n && p[last + 1].swr == p[i].swr)
            ++last;
        const int first = i;
        i = last + 1;
        const bool minimum = (first == 0 || p[first - 1].swr > p[first].swr) &&
                             (last == n - 1 || p[last + 1].swr > p[last].swr);
        if (!minimum || !(p[first].swr < DipLimit))
            continue;
        const double swr = p[first].swr;
        // The curve must rise from the minimum by the margin on both sides before it meets a lower
        // value; a side that reaches the end of the sweep first does not count, so a minimum there
        // is a dip where the curve rises from it inside the sweep.
        const auto standsOut = [&](double margin) {
            const Side left = sides.left(first, margin);
            const Side right = sides.right(last, margin);
            return left != Side::Lower && right != Side::Lower &&
                   !(left == Side::End && right == Side::End);
        };
        const PointDetails& bottom = p[(first + last) / 2];
        double needed = prominenceNeeded(bottom);
        if (!standsOut(needed))
            continue;
        // Without the readings (a loaded file) their resolution is a guess: the margin must also
        // stand well above the points' own scatter, where there are enough points to tell it.
        if (!bottom.reverseMillivolts) {
            needed = std::max(needed, ScatterTimes * scatterNear(p, (first + last) / 2));
            if (!standsOut(needed))
                continue;
        }
        const Flanks both = flanks(p, first, last, needed);
        const std::pair<int, int> region = both.whole;

        std::optional<Dip> fromFine = dipFromFinePoints(p, region.first, region.second);
        // Fine points that stopped short of the bottom (a search ended early) do not make the dip.
        if (fromFine && fromFine->minimumSwr > swr)
            fromFine.reset();
        Dip found = fromFine
                        ? *fromFine
                        : Dip{refinedFrequency(p, first, last), swr, (first + last) / 2, {}, {}};
        found.fit = resonancefit::fit(samplesOf(p, both.fitted), found.frequencyMHz,
                                      samplesOf(p, both.whole));
        if (found.fit) {
            found.frequencyMHz = found.fit->centreMHz;
            found.minimumSwr = found.fit->minimumSwr;
        }
        const int bottomFirst = fromFine ? fromFine->index : first;
        const int bottomLast = fromFine ? fromFine->index : last;
        for (double level : BandwidthLevels)
            if (found.minimumSwr < level)
                found.bandwidths.push_back(bandwidthAt(p, bottomFirst, bottomLast, level));
        result.dips.push_back(found);
    }
    // One answer for the lowest SWR: the lowest of the dips' minima, each the fitted one where
    // the fit holds, else the dip's lowest reading (the middle of a flat bottom); with no dip, the
    // first lowest reading.
    const Dip* lowest = nullptr;
    const auto minimumOf = [&](const Dip& d) { return d.fit ? d.minimumSwr : p[d.index].swr; };
    for (const Dip& d : result.dips)
        if (!lowest || minimumOf(d) < minimumOf(*lowest))
            lowest = &d;
    if (lowest) {
        result.lowestSwr = minimumOf(*lowest);
        result.lowestFrequencyMHz =
            lowest->fit ? lowest->frequencyMHz : p[lowest->index].frequencyMHz;
        result.lowestFitted = lowest->fit.has_value();
    }
    return result;
}

} // namespace sweepanalysis
