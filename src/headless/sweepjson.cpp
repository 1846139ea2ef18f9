#include "headless/sweepjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue orNull(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

double mhz(int kHz) {
    return kHz / 1000.0;
}

QJsonObject dipObject(const sweepanalysis::Dip& dip) {
    QJsonObject object{
        {QStringLiteral("frequency_mhz"), dip.frequencyMHz},
        {QStringLiteral("swr"), dip.minimumSwr},
        {QStringLiteral("fitted"), dip.fit.has_value()},
        {QStringLiteral("uncertainty_khz"),
         dip.fit ? QJsonValue(dip.fit->uncertaintyKHz) : QJsonValue()},
        {QStringLiteral("q"), dip.fit ? QJsonValue(dip.fit->q) : QJsonValue()},
        {QStringLiteral("resistance_ohms"),
         dip.fit ? QJsonValue(dip.fit->resistanceOhms) : QJsonValue()},
    };
    QJsonArray bandwidths;
    for (const sweepanalysis::Bandwidth& b : dip.bandwidths)
        bandwidths.append(QJsonObject{
            {QStringLiteral("swr"), b.level},
            {QStringLiteral("lower_mhz"), orNull(b.lowerMHz)},
            {QStringLiteral("upper_mhz"), orNull(b.upperMHz)},
            {QStringLiteral("width_khz"), orNull(b.widthKHz())},
            {QStringLiteral("percent"), orNull(b.percentOf(dip.frequencyMHz))},
        });
    object.insert(QStringLiteral("bandwidths"), bandwidths);
    return object;
}

QJsonValue coverage(const bandtable::Coverage& c, bool measured) {
    if (!measured)
        return QJsonValue();
    return QJsonObject{{QStringLiteral("khz"), c.kHz}, {QStringLiteral("percent"), c.percent}};
}

QJsonObject bandObject(const bandtable::Row& row) {
    const bool measured = row.points > 0;
    return QJsonObject{
        {QStringLiteral("name"), row.band.name},
        {QStringLiteral("low_mhz"), row.band.lowMHz},
        {QStringLiteral("high_mhz"), row.band.highMHz},
        {QStringLiteral("points"), row.points},
        {QStringLiteral("lowest_swr"), orNull(row.lowestSwr)},
        {QStringLiteral("lowest_mhz"), row.lowestSwr ? QJsonValue(row.lowestMHz) : QJsonValue()},
        {QStringLiteral("lowest_fitted"), row.fitted},
        {QStringLiteral("swr_at_low"), orNull(row.swrAtLow)},
        {QStringLiteral("swr_at_high"), orNull(row.swrAtHigh)},
        {QStringLiteral("worst_swr"), orNull(row.worstSwr)},
        {QStringLiteral("below_2"), coverage(row.under2, measured)},
        {QStringLiteral("below_1_5"), coverage(row.under1_5, measured)},
        {QStringLiteral("verdict"), bandtable::verdictText(row.verdict)},
    };
}

} // namespace

QString isoTime(const QDateTime& time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QByteArray sweepJson(const SweepFacts& facts, const std::vector<PointDetails>& points,
                     const sweepanalysis::Analysis& analysis, bool oneLine) {
    QJsonArray pointArray;
    for (const PointDetails& p : points)
        pointArray.append(QJsonObject{
            {QStringLiteral("frequency_mhz"), p.frequencyMHz},
            {QStringLiteral("forward_mv"), orNull(p.forwardMillivolts)},
            {QStringLiteral("reverse_mv"), orNull(p.reverseMillivolts)},
            {QStringLiteral("swr"), p.swr},
        });
    QJsonArray dips;
    for (const sweepanalysis::Dip& dip : analysis.dips)
        dips.append(dipObject(dip));
    QJsonObject lowest;
    if (analysis.lowestSwr)
        lowest = {{QStringLiteral("swr"), *analysis.lowestSwr},
                  {QStringLiteral("frequency_mhz"), analysis.lowestFrequencyMHz},
                  {QStringLiteral("fitted"), analysis.lowestFitted}};
    QJsonObject document{
        {QStringLiteral("time"), isoTime(facts.started)},
        {QStringLiteral("port"), facts.port},
        {QStringLiteral("range"), QJsonObject{{QStringLiteral("start_mhz"), mhz(facts.startKHz)},
                                              {QStringLiteral("end_mhz"), mhz(facts.endKHz)}}},
        {QStringLiteral("step"), QJsonObject{{QStringLiteral("chosen"), facts.stepName},
                                             {QStringLiteral("khz"), facts.stepKHz}}},
        {QStringLiteral("averaging"), facts.averaging},
        {QStringLiteral("kind"), facts.bands        ? QStringLiteral("bands")
                                 : facts.resonances ? QStringLiteral("resonances")
                                                    : QStringLiteral("sweep")},
        {QStringLiteral("complete"), facts.complete},
        {QStringLiteral("points"), pointArray},
        {QStringLiteral("lowest"), analysis.lowestSwr ? QJsonValue(lowest) : QJsonValue()},
        {QStringLiteral("dips"), dips},
    };
    if (facts.bands) {
        QJsonArray bands;
        for (const bandtable::Row& row : facts.bandRows)
            bands.append(bandObject(row));
        document.insert(QStringLiteral("bands"), bands);
    }
    return QJsonDocument(document).toJson(oneLine ? QJsonDocument::Compact
                                                  : QJsonDocument::Indented);
}
