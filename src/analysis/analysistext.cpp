#include "analysis/sweepanalysis.h"

#include "numbertext/textformat.h"

#include <QStringList>

// The analysis as the Sweep Analysis window and its copy show it.
namespace sweepanalysis {
namespace {

QString fixed(double value, int decimals) {
    return textformat::formatPattern(
        value, decimals == 0 ? QStringLiteral("0")
                             : QStringLiteral("0.") + QString(decimals, QLatin1Char('0')));
}

QString column(const QString& text, int width) {
    return text.rightJustified(width);
}

} // namespace

QString formatAnalysis(const Analysis& analysis) {
    QString out;
    if (analysis.leftOut > 0)
        out += QStringLiteral(
                   "%1 of the file's points left out: a frequency the analyser cannot be tuned to, "
                   "or a value it cannot give.\n")
                   .arg(analysis.leftOut);
    if (analysis.staleTail > 0)
        out += QStringLiteral("%1 points after the frequencies stop rising, left from an earlier "
                              "pass, left out.\n")
                   .arg(analysis.staleTail);
    if (!analysis.lowestSwr)
        return out + QStringLiteral("No sweep to analyse.\n");
    out += QStringLiteral("Lowest SWR %1 at %2 MHz\n")
               .arg(fixed(*analysis.lowestSwr, 2), fixed(analysis.lowestFrequencyMHz, 4));
    if (analysis.dips.empty()) {
        out += QStringLiteral("No dip below SWR 3 in this sweep.\n");
        return out;
    }
    out += QStringLiteral("\n");
    out += column(QStringLiteral("Dip"), 3) + column(QStringLiteral("SWR min MHz"), 13) +
           column(QStringLiteral("± kHz"), 7) + column(QStringLiteral("Min SWR"), 9) +
           column(QStringLiteral("Q"), 6) + column(QStringLiteral("Level"), 7) +
           column(QStringLiteral("Lower MHz"), 14) + column(QStringLiteral("Upper MHz"), 14) +
           column(QStringLiteral("Width kHz"), 11) + column(QStringLiteral("Width %"), 9) +
           QLatin1Char('\n');
    const QString beyond = QStringLiteral("beyond sweep");
    QStringList unfitted;
    int number = 0;
    for (const Dip& dip : analysis.dips) {
        ++number;
        if (!dip.fit)
            unfitted << QString::number(number);
        bool firstLine = true;
        for (double level : BandwidthLevels) {
            QString line =
                firstLine
                    ? column(QString::number(number), 3) + column(fixed(dip.frequencyMHz, 4), 13) +
                          column(dip.fit ? fixed(dip.fit->uncertaintyKHz, 1) : QStringLiteral("-"),
                                 7) +
                          column(fixed(dip.minimumSwr, 2), 9) +
                          column(dip.fit ? fixed(dip.fit->q, 1) : QStringLiteral("-"), 6)
                    : QString(38, QLatin1Char(' '));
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
    out += QStringLiteral("\nSWR min: the minimum of a resonance fitted to the dip's flanks, ± one "
                          "standard deviation.\n");
    if (!unfitted.isEmpty())
        out += QStringLiteral("No resonance fits dip %1: its SWR min is the lowest reading's.\n")
                   .arg(unfitted.join(QStringLiteral(", ")));
    return out;
}

} // namespace sweepanalysis
