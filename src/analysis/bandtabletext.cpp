#include "analysis/bandtabletext.h"

#include <QRegularExpression>

#include <cmath>

namespace bandtabletext {

namespace {
// Above 100 an SWR says only that nearly everything is reflected.
QString swrText(const std::optional<double>& swr) {
    if (!swr)
        return QStringLiteral("-");
    return *swr > 100 ? QStringLiteral("> 100") : QString::number(*swr, 'f', 2);
}

QString coverageText(const bandtable::Coverage& c) {
    return QStringLiteral("%1 kHz (%2 %)")
        .arg(QString::number(c.kHz, 'f', 0), QString::number(c.percent, 'f', 0));
}

// Empty where nothing is known, and where the SWR is infinite, as in the sweep's CSV.
QString number(const std::optional<double>& value, int decimals) {
    return value && std::isfinite(*value) ? QString::number(*value, 'f', decimals) : QString();
}
} // namespace

QStringList headers() {
    return {QStringLiteral("Band"),       QStringLiteral("Edges (MHz)"),
            QStringLiteral("Lowest SWR"), QStringLiteral("at (MHz)"),
            QStringLiteral("Low edge"),   QStringLiteral("High edge"),
            QStringLiteral("Below 2:1"),  QStringLiteral("Below 1.5:1"),
            QStringLiteral("Worst SWR"),  QStringLiteral("Verdict")};
}

QStringList cells(const bandtable::Row& row) {
    const QString edges =
        QString::number(row.band.lowMHz, 'f', 4).remove(QRegularExpression(QStringLiteral("0$"))) +
        QStringLiteral(" - ") +
        QString::number(row.band.highMHz, 'f', 4).remove(QRegularExpression(QStringLiteral("0$")));
    const bool measured = row.verdict != bandtable::Verdict::Unmeasured;
    return {row.band.name,
            edges,
            swrText(row.lowestSwr),
            measured ? QString::number(row.lowestMHz, 'f', 3) +
                           (row.fitted ? QStringLiteral(" (fitted)") : QString())
                     : QStringLiteral("-"),
            swrText(row.swrAtLow),
            swrText(row.swrAtHigh),
            measured ? coverageText(row.under2) : QStringLiteral("-"),
            measured ? coverageText(row.under1_5) : QStringLiteral("-"),
            swrText(row.worstSwr),
            bandtable::verdictText(row.verdict)};
}

QString text(const std::vector<bandtable::Row>& rows) {
    QStringList lines{headers().join(QLatin1Char('\t'))};
    for (const bandtable::Row& row : rows)
        lines << cells(row).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray csv(const std::vector<bandtable::Row>& rows) {
    QByteArray out =
        "band,low_mhz,high_mhz,points,lowest_swr,lowest_mhz,lowest_fitted,swr_at_low,swr_at_high,"
        "worst_swr,below_2_khz,below_2_percent,below_1_5_khz,below_1_5_percent,verdict\r\n";
    for (const bandtable::Row& row : rows) {
        const bool measured = row.verdict != bandtable::Verdict::Unmeasured;
        const QStringList fields{
            row.band.name,
            QString::number(row.band.lowMHz, 'f', 4),
            QString::number(row.band.highMHz, 'f', 4),
            QString::number(row.points),
            number(row.lowestSwr, 3),
            measured ? QString::number(row.lowestMHz, 'f', 4) : QString(),
            measured ? QString::number(row.fitted ? 1 : 0) : QString(),
            number(row.swrAtLow, 3),
            number(row.swrAtHigh, 3),
            number(row.worstSwr, 3),
            measured ? QString::number(row.under2.kHz, 'f', 1) : QString(),
            measured ? QString::number(row.under2.percent, 'f', 1) : QString(),
            measured ? QString::number(row.under1_5.kHz, 'f', 1) : QString(),
            measured ? QString::number(row.under1_5.percent, 'f', 1) : QString(),
            row.verdict == bandtable::Verdict::Whole            ? QStringLiteral("whole")
            : row.verdict == bandtable::Verdict::Partly         ? QStringLiteral("partly")
            : row.verdict == bandtable::Verdict::Not            ? QStringLiteral("not")
            : row.verdict == bandtable::Verdict::PartlyMeasured ? QStringLiteral("part_measured")
                                                                : QStringLiteral("unmeasured")};
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

} // namespace bandtabletext
