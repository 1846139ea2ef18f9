/*
 * Keeps a few numbered markers by frequency, not by index, and turns them into readout text.
 * Markers take over the frequency of a measured point, so they outlast any one list of points;
 * pointOf() looks the point up again, and measuredPointOf() also demands that the frequencies
 * agree. markers_ runs from oldest to newest, which decides who gives way when the set is full and
 * who is selected after a removal. selected_ is either empty or the number of a marker in
 * markers_; move() and moveToEnd() rely on this when they use their search result untested.
 */
#include "sweep/markerset.h"

#include "numbertext/textformat.h"
#include "sweep/pointreadout.h"
#include "sweepdata/pointvalues.h"

#include <algorithm>
#include <cmath>

std::optional<std::size_t> MarkerSet::pointOf(const std::vector<PointDetails>& points,
                                              const Marker& marker) {
    return pointreadout::nearest(points, marker.frequencyMHz);
}

// At 14.2 MHz the tolerance is about 5.7 Hz; below 1.25 MHz the floor of 0.5 Hz applies. After a
// sweep over other frequencies this gives nothing, although pointOf() still finds a nearest point.
std::optional<std::size_t> MarkerSet::measuredPointOf(const std::vector<PointDetails>& points,
                                                      const Marker& marker) {
    // One point's frequency, measured or read back from a file in single precision, agrees to a
    // few parts in ten million.
    const double samePointMHz = std::max(5e-7, 4e-7 * std::abs(marker.frequencyMHz));
    const auto index = pointOf(points, marker);
    if (!index || std::abs(points[*index].frequencyMHz - marker.frequencyMHz) > samePointMHz)
        return std::nullopt;
    return index;
}

const Marker* MarkerSet::find(int number) const {
    const auto found = std::find_if(markers_.begin(), markers_.end(),
                                    [number](const Marker& m) { return m.number == number; });
    return found == markers_.end() ? nullptr : &*found;
}

std::optional<int> MarkerSet::place(const std::vector<PointDetails>& points, double frequencyMHz) {
    const auto index = pointreadout::nearest(points, frequencyMHz);
    if (!index)
        return std::nullopt;
    int number = 0;
    // The oldest marker gives up its number and the new one joins at the back as the newest. After
    // M1 to M4 in that order, the next two placements become M1 and M2 again.
    if (static_cast<int>(markers_.size()) == Most) {
        number = markers_.front().number;
        markers_.erase(markers_.begin());
    } else {
        number = 1;
        // With M1 and M3 present this stops at 2. Fewer than Most markers exist here, so a free
        // number up to Most is always found.
        while (find(number))
            ++number;
    }
    // The point's own frequency is stored, not the one asked for, so that measuredPointOf() can
    // match it later.
    markers_.push_back({number, points[*index].frequencyMHz});
    selected_ = number;
    return number;
}

std::optional<int> MarkerSet::near(double frequencyMHz, double toleranceMHz) const {
    std::optional<int> best;
    double bestDistance = toleranceMHz;
    for (const Marker& marker : markers_) {
        const double distance = std::abs(marker.frequencyMHz - frequencyMHz);
        // The tolerance itself still counts as near, and of two markers equally far away the newer
        // one wins.
        if (distance <= bestDistance) {
            best = marker.number;
            bestDistance = distance;
        }
    }
    return best;
}

bool MarkerSet::remove(int number) {
    const auto removed = std::remove_if(markers_.begin(), markers_.end(),
                                        [number](const Marker& m) { return m.number == number; });
    if (removed == markers_.end())
        return false;
    markers_.erase(removed, markers_.end());
    // The selection passes to the newest marker left; removing a marker that is not selected
    // leaves it alone.
    if (selected_ == number)
        selected_ = markers_.empty() ? std::nullopt : std::optional<int>(markers_.back().number);
    return true;
}

bool MarkerSet::move(const std::vector<PointDetails>& points, int by) {
    if (!selected_ || points.empty())
        return false;
    auto marker = std::find_if(markers_.begin(), markers_.end(),
                               [this](const Marker& m) { return m.number == *selected_; });
    const auto index = pointOf(points, *marker);
    const auto last = static_cast<long long>(points.size()) - 1;
    // The sum is signed so that a step below zero is clamped instead of wrapping round: index 2
    // moved by -5 gives 0.
    const auto moved =
        static_cast<std::size_t>(std::clamp(static_cast<long long>(*index) + by, 0LL, last));
    marker->frequencyMHz = points[moved].frequencyMHz;
    // False at either end of the sweep, yet the marker has still taken the frequency of its
    // nearest point.
    return moved != *index;
}

bool MarkerSet::moveToEnd(const std::vector<PointDetails>& points, bool last) {
    if (!selected_ || points.empty())
        return false;
    auto marker = std::find_if(markers_.begin(), markers_.end(),
                               [this](const Marker& m) { return m.number == *selected_; });
    // Relies on rising frequency for front and back to be the lowest and highest point.
    marker->frequencyMHz = last ? points.back().frequencyMHz : points.front().frequencyMHz;
    return true;
}

void MarkerSet::clear() {
    markers_.clear();
    selected_.reset();
}

void MarkerSet::keepWithin(double startMHz, double endMHz) {
    // Loops over a copy, because remove() erases from markers_ and would invalidate the iteration.
    for (const Marker& marker : std::vector<Marker>(markers_))
        if (marker.frequencyMHz < startMHz || marker.frequencyMHz > endMHz)
            remove(marker.number);
}

namespace markertext {

namespace {
QString name(const Marker& marker) {
    return QStringLiteral("M%1").arg(marker.number);
}
QString sign(double value) {
    return value < 0 ? QStringLiteral("−") : QStringLiteral("+");
}
QString kHzDifference(double mhz) {
    // Rounding comes before the sign, so a difference of -0.3 kHz reads "+0" and not "−0".
    const long long kHz = std::llround(mhz * 1000);
    return sign(static_cast<double>(kHz)) + QString::number(std::llabs(kHz));
}
} // namespace

QString line(const Marker& marker, const std::vector<PointDetails>& points) {
    const auto index = MarkerSet::measuredPointOf(points, marker);
    if (!index)
        return name(marker) + QStringLiteral("   ") +
               pointreadout::frequencyText(marker.frequencyMHz) + QStringLiteral("   not measured");
    return name(marker) + QStringLiteral("   ") + pointreadout::text(points[*index]);
}

QString difference(const Marker& first, const Marker& second,
                   const std::vector<PointDetails>& points) {
    // The order is by number, not frequency: M1 at 14.2 MHz and M2 at 14.1 MHz read "−100 kHz".
    const Marker& low = first.number < second.number ? first : second;
    const Marker& high = first.number < second.number ? second : first;
    QString text = name(high) + QStringLiteral(" − ") + name(low) + QStringLiteral("   ") +
                   kHzDifference(high.frequencyMHz - low.frequencyMHz) + QStringLiteral(" kHz");
    const auto a = MarkerSet::measuredPointOf(points, low);
    const auto b = MarkerSet::measuredPointOf(points, high);
    // Only between two SWRs known as they are: neither a bound nor infinite.
    const auto known = [&](std::optional<std::size_t> index) -> std::optional<double> {
        if (!index)
            return std::nullopt;
        const pointvalues::Values v = pointvalues::of(points[*index]);
        return v.bound ? std::nullopt : v.swr;
    };
    const auto swrA = known(a);
    const auto swrB = known(b);
    // The frequency difference stands in any case; the SWR part is added only when both values are
    // known.
    if (swrA && swrB)
        text += QStringLiteral("   SWR ") + sign(*swrB - *swrA) +
                textformat::formatPattern(std::abs(*swrB - *swrA), u"0.00");
    return text;
}

QStringList table(const MarkerSet& markers, const std::vector<PointDetails>& points) {
    // A copy is sorted, since the set's own order records the age of the markers.
    std::vector<Marker> byNumber = markers.markers();
    std::sort(byNumber.begin(), byNumber.end(),
              [](const Marker& a, const Marker& b) { return a.number < b.number; });
    QStringList lines;
    for (const Marker& marker : byNumber)
        lines << line(marker, points);
    if (byNumber.size() == 2)
        lines << difference(byNumber[0], byNumber[1], points);
    return lines;
}

} // namespace markertext
