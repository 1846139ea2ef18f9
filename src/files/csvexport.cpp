#include "csvexport.h"

#include "atomicfile.h"
#include "textformat.h"

#include <cmath>

namespace {
constexpr double UndefinedSwr = 100;

QByteArray number(double value, int significantDigits = 15) {
    return QByteArray::number(value, 'g', significantDigits);
}
} // namespace

double reflectionCoefficient(double swr) {
    if (!std::isfinite(swr) || swr == UndefinedSwr)
        return 1;
    if (swr <= 1)
        return 0;
    return (swr - 1) / (swr + 1);
}

std::optional<double> returnLossDb(double swr) {
    const double rho = reflectionCoefficient(swr);
    if (rho <= 0)
        return std::nullopt;
    return rho >= 1 ? 0.0 : -20 * std::log10(rho);
}

QByteArray formatSweepCsv(const std::vector<PointDetails>& points, const std::vector<CsvMarker>& markers) {
    QByteArray out = "frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,forward_mv,reverse_mv\r\n";
    out.reserve(static_cast<qsizetype>(points.size()) * 64 + out.size());
    for (const PointDetails& p : points) {
        out += textformat::generalForm(p.frequencyMHz).toLatin1();
        out += ',';
        out += number(p.swr, 10);
        out += p.swrClipped ? ",1," : ",0,";
        if (const auto loss = returnLossDb(p.swr))
            out += number(*loss, 8);
        out += ',';
        out += number(reflectionCoefficient(p.swr), 8);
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
    out += "\r\nmarker,frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,reflected_percent\r\n";
    for (const CsvMarker& m : markers) {
        const double rho = reflectionCoefficient(m.point.swr);
        out += 'M' + QByteArray::number(m.number) + ',';
        out += textformat::generalForm(m.point.frequencyMHz).toLatin1();
        out += ',';
        out += number(m.point.swr, 10);
        out += m.point.swrClipped ? ",1," : ",0,";
        if (const auto loss = returnLossDb(m.point.swr))
            out += number(*loss, 8);
        out += ',' + number(rho, 8) + ',' + number(rho * rho * 100, 8) + "\r\n";
    }
    return out;
}

QString exportSweepCsv(const QString& path, const std::vector<PointDetails>& points, const std::vector<CsvMarker>& markers) {
    const QString reason = writeFileAtomically(path, formatSweepCsv(points, markers));
    if (reason.isEmpty())
        return reason;
    return QStringLiteral("The CSV file %1 was not written: %2. Any earlier file of that name is unchanged.")
        .arg(path, reason);
}
