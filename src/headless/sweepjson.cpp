#include "sweepjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue orNull(const std::optional<double>& value) { return value ? QJsonValue(*value) : QJsonValue(); }

double mhz(int kHz) { return kHz / 1000.0; }

QJsonObject dipObject(const sweepanalysis::Dip& dip) {
    QJsonObject object{
        {QStringLiteral("frequency_mhz"), dip.frequencyMHz},
        {QStringLiteral("swr"), dip.minimumSwr},
        {QStringLiteral("fitted"), dip.fit.has_value()},
        {QStringLiteral("uncertainty_khz"), dip.fit ? QJsonValue(dip.fit->uncertaintyKHz) : QJsonValue()},
        {QStringLiteral("q"), dip.fit ? QJsonValue(dip.fit->q) : QJsonValue()},
        {QStringLiteral("resistance_ohms"), dip.fit ? QJsonValue(dip.fit->resistanceOhms) : QJsonValue()},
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

} // namespace

QString isoTime(const QDateTime& time) { return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate); }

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
    const QJsonObject document{
        {QStringLiteral("time"), isoTime(facts.started)},
        {QStringLiteral("port"), facts.port},
        {QStringLiteral("range"), QJsonObject{{QStringLiteral("start_mhz"), mhz(facts.startKHz)},
                                              {QStringLiteral("end_mhz"), mhz(facts.endKHz)}}},
        {QStringLiteral("step"), QJsonObject{{QStringLiteral("chosen"), facts.stepName},
                                             {QStringLiteral("khz"), facts.stepKHz}}},
        {QStringLiteral("averaging"), facts.averaging},
        {QStringLiteral("kind"), facts.resonances ? QStringLiteral("resonances") : QStringLiteral("sweep")},
        {QStringLiteral("complete"), facts.complete},
        {QStringLiteral("points"), pointArray},
        {QStringLiteral("lowest"), analysis.lowestSwr ? QJsonValue(lowest) : QJsonValue()},
        {QStringLiteral("dips"), dips},
    };
    return QJsonDocument(document).toJson(oneLine ? QJsonDocument::Compact : QJsonDocument::Indented);
}
