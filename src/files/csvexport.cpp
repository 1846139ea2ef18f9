#include "files/csvexport.h"

#include "files/atomicfile.h"
#include "numbertext/textformat.h"
#include "sweepdata/pointvalues.h"

namespace {
QByteArray number(double value, int significantDigits = 15) {
    return QByteArray::number(value, 'g', significantDigits);
}

QByteArray optionalNumber(const std::optional<double>& value, int significantDigits) {
    return value ? number(*value, significantDigits) : QByteArray();
}

// "frequency,swr,swr_clipped,return_loss_db,reflection_coefficient" of one point.
QByteArray commonColumns(const PointDetails& p, const pointvalues::Values& v, bool linear) {
    QByteArray out = textformat::generalForm(p.frequencyMHz).toLatin1();
    out += ',' + optionalNumber(v.swr, 10);
    out += pointvalues::clipped(p, linear) ? ",1," : ",0,";
    out += optionalNumber(v.returnLossDb, 8);
    out += ',' + number(v.reflection, 8);
    return out;
}
} // namespace

QByteArray formatSweepCsv(const std::vector<PointDetails>& points, bool linear,
                          const std::vector<CsvMarker>& markers) {
    QByteArray out = "frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,forward_"
                     "mv,reverse_mv\r\n";
    out.reserve(static_cast<qsizetype>(points.size()) * 64 + out.size());
    for (const PointDetails& p : points) {
        out += commonColumns(p, pointvalues::of(p), linear);
        out += ',';
        if (p.forwardMillivolts)
            out += number(*p.forwardMillivolts);
        out += ',';
        if (p.reverseMillivolts)
            out += number(*p.reverseMillivolts);
        out += "\r\n";
    }
    if (markers.empty())
        return out;
    out += "\r\nmarker,frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,"
           "reflected_percent\r\n";
    for (const CsvMarker& m : markers) {
        const pointvalues::Values v = pointvalues::of(m.point);
        out += 'M' + QByteArray::number(m.number) + ',';
        out += commonColumns(m.point, v, linear);
        out += ',' + number(v.reflectedPercent, 8) + "\r\n";
    }
    return out;
}

QString exportSweepCsv(const QString& path, const std::vector<PointDetails>& points, bool linear,
                       const std::vector<CsvMarker>& markers) {
    const QString reason = writeFileAtomically(path, formatSweepCsv(points, linear, markers));
    if (reason.isEmpty())
        return reason;
    return QStringLiteral(
               "The CSV file %1 was not written: %2. Any earlier file of that name is unchanged.")
        .arg(path, reason);
}
