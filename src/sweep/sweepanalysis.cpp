#include "sweepanalysis.h"

#include "textformat.h"

#include <algorithm>
#include <cmath>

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
    const double x0 = p[first - 1].frequencyMHz, x1 = p[first].frequencyMHz, x2 = p[first + 1].frequencyMHz;
    const double y0 = p[first - 1].swr, y1 = p[first].swr, y2 = p[first + 1].swr;
    const double denominator = (x0 - x1) * (x0 - x2) * (x1 - x2);
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator;
    const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator;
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
    return Dip{refinedFrequency(fine, first, last), fine[first].swr, at[(first + last) / 2], {}};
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

QString fixed(double value, int decimals) {
    return textformat::formatPattern(value, decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0')));
}

QString column(const QString& text, int width) { return text.rightJustified(width); }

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
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i)
        if (!result.lowestSwr || p[i].swr < *result.lowestSwr) {
            result.lowestSwr = p[i].swr;
            result.lowestFrequencyMHz = p[i].frequencyMHz;
        }

    for (int i = 0; i < n;) {
        if (!(p[i].swr < DipLimit)) {
            ++i;
            continue;
        }
        int regionEnd = i;
        while (regionEnd + 1 < n && p[regionEnd + 1].swr < DipLimit)
            ++regionEnd;
        std::optional<Dip> fromFine = dipFromFinePoints(p, i, regionEnd);
        int first = i;
        for (int j = i; j <= regionEnd; ++j)
            if (p[j].swr < p[first].swr)
                first = j;
        // Fine points that stopped short of the bottom (a search ended early) do not make the dip.
        if (fromFine && fromFine->minimumSwr > p[first].swr)
            fromFine.reset();
        int last = first;
        while (last + 1 <= regionEnd && p[last + 1].swr == p[first].swr)
            ++last;

        Dip dip = fromFine ? *fromFine : Dip{refinedFrequency(p, first, last), p[first].swr, (first + last) / 2, {}};
        if (fromFine)
            first = last = fromFine->index;
        for (double level : BandwidthLevels)
            if (dip.minimumSwr < level)
                dip.bandwidths.push_back(bandwidthAt(p, first, last, level));
        result.dips.push_back(dip);
        i = regionEnd + 1;
    }
    return result;
}

QString formatAnalysis(const Analysis& analysis) {
    QString out;
    if (analysis.leftOut > 0)
        out += QStringLiteral("%1 of the file's points left out: a frequency the analyser cannot be tuned to, "
                              "or a value it cannot give.\n")
                   .arg(analysis.leftOut);
    if (!analysis.lowestSwr)
        return out + QStringLiteral("No sweep to analyse.\n");
    out += QStringLiteral("Lowest SWR %1 at %2 MHz\n")
               .arg(fixed(*analysis.lowestSwr, 2), fixed(analysis.lowestFrequencyMHz, 4));
    if (analysis.dips.empty()) {
        out += QStringLiteral("No dip below SWR 3 in this sweep.\n");
        return out;
    }
    out += QStringLiteral("\n");
    out += column(QStringLiteral("Dip"), 3) + column(QStringLiteral("Centre MHz"), 12) + column(QStringLiteral("Min SWR"), 9) +
           column(QStringLiteral("Level"), 7) + column(QStringLiteral("Lower MHz"), 14) +
           column(QStringLiteral("Upper MHz"), 14) + column(QStringLiteral("Width kHz"), 11) +
           column(QStringLiteral("Width %"), 9) + QLatin1Char('\n');
    const QString beyond = QStringLiteral("beyond sweep");
    int number = 0;
    for (const Dip& dip : analysis.dips) {
        ++number;
        bool firstLine = true;
        for (double level : BandwidthLevels) {
            QString line = firstLine ? column(QString::number(number), 3) + column(fixed(dip.frequencyMHz, 4), 12) +
                                           column(fixed(dip.minimumSwr, 2), 9)
                                     : QString(24, QLatin1Char(' '));
            firstLine = false;
            line += column(textformat::generalForm(level) + QStringLiteral(":1"), 7);
            const auto bw = std::find_if(dip.bandwidths.begin(), dip.bandwidths.end(),
                                         [level](const Bandwidth& b) { return b.level == level; });
            if (bw == dip.bandwidths.end()) {
                line += column(QStringLiteral("not reached"), 14);
            } else {
                line += column(bw->lowerMHz ? fixed(*bw->lowerMHz, 4) : beyond, 14);
                line += column(bw->upperMHz ? fixed(*bw->upperMHz, 4) : beyond, 14);
                const auto width = bw->widthKHz();
                const auto percent = bw->percentOf(dip.frequencyMHz);
                line += column(width ? fixed(*width, 1) : QStringLiteral("-"), 11);
                line += column(percent ? fixed(*percent, 2) : QStringLiteral("-"), 9);
            }
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace sweepanalysis
