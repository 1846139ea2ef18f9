#include "headless/sweepoutputs.h"

#include "files/atomicfile.h"
#include "files/csvexport.h"
#include "files/sweepfile.h"
#include "sweep/sweepdocument.h"

#include "numbertext/textformat.h"
#include "scope/exportfooter.h"
#include "scope/scopepicture.h"
#include "ui/texts/displaytexts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace sweepoutputs {

QString stampedPath(const QString& path, const QDateTime& time, const QSet<QString>& taken) {
    const QFileInfo info(path);
    const QString folder =
        info.path() == QStringLiteral(".") && !path.startsWith(QStringLiteral("./"))
            ? QString()
            : info.path() + u'/';
    const QString stem = folder + info.completeBaseName() + u'-' +
                         time.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    const QString suffix = u'.' + info.suffix();
    QString name = stem + suffix;
    for (int count = 2; taken.contains(name) || QFileInfo::exists(name); ++count)
        name = stem + u'-' + QString::number(count) + suffix;
    return name;
}

QString write(const QString& path, const QString& kind, const SweepFacts& facts,
              const SweepDocument& document, swrscale::Choice scale) {
    if (kind == QStringLiteral("swp")) {
        const SweepDocument::Setup& setup = document.setup();
        return saveSweepFile(path, {setup.linear, setup.startText, setup.endText},
                             document.table());
    }
    if (kind == QStringLiteral("csv"))
        return exportSweepCsv(path, document.details().points(), document.setup().linear);
    if (kind == QStringLiteral("json")) {
        const QString reason = writeFileAtomically(
            path, sweepJson(facts, document.details().points(), document.analysis()));
        return reason.isEmpty()
                   ? reason
                   : QStringLiteral("The JSON file %1 was not written: %2.").arg(path, reason);
    }
    if (kind == QStringLiteral("png"))
        return drawImage(path, document, scale);
    return QStringLiteral("%1 is of no kind that can be written.").arg(path);
}

QString drawImage(const QString& path, const SweepDocument& document, swrscale::Choice scale) {
    // As File > Export Image draws a loaded sweep: its range and mode, its points and dips, and the
    // heading naming the range.
    const SweepDocument::Setup& setup = document.setup();
    const ScopeGeometry geometry(
        textformat::readNumber(setup.startText), textformat::readNumber(setup.endText),
        setup.linear, ScopeGeometry::DefaultWindowWidthTwips,
        swrscale::tuning(swrscale::resolved(scale, swrscale::lowestSwr(document.points()))));
    const SweepData table = document.table();
    ScopePicture picture;
    picture.geometry = geometry;
    picture.decorations.dips = document.analysis().dips;
    picture.table = &table;
    picture.heading = geometry.heading();
    picture.footer = exportFooter(QDateTime::currentDateTime(), display::programVersion());
    picture.windowColour = QGuiApplication::palette().color(QPalette::Window);
    const QImage image = scopepicture::render(picture, ImageRatio);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const QString reason = image.save(&buffer, "PNG")
                               ? writeFileAtomically(path, png)
                               : QStringLiteral("the picture could not be encoded");
    return reason.isEmpty() ? reason
                            : QStringLiteral("The image %1 was not written: %2.").arg(path, reason);
}

QByteArray logHeader() {
    return "time,lowest_swr,lowest_frequency_mhz,dip_minima_mhz,complete\n";
}

QByteArray logLine(const SweepFacts& facts, const sweepanalysis::Analysis& analysis) {
    QByteArray line = isoTime(facts.started).toLatin1() + ',';
    if (analysis.lowestSwr)
        line += QByteArray::number(*analysis.lowestSwr, 'f', 3) + ',' +
                QByteArray::number(analysis.lowestFrequencyMHz, 'f', 4);
    else
        line += ',';
    line += ',';
    for (std::size_t i = 0; i < analysis.dips.size(); ++i)
        line += (i ? ";" : "") + QByteArray::number(analysis.dips[i].frequencyMHz, 'f', 4);
    line += facts.complete ? ",1\n" : ",0\n";
    return line;
}

QString appendToLog(const QString& path, const SweepFacts& facts,
                    const sweepanalysis::Analysis& analysis) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("The log %1 could not be written: %2.").arg(path, file.errorString());
    // Header and line in one write, so that a log never holds half a line of ours.
    const QByteArray bytes =
        (file.size() == 0 ? logHeader() : QByteArray()) + logLine(facts, analysis);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("The log %1 could not be written: %2.").arg(path, file.errorString());
    return QString();
}

namespace {
bool anyPointBelow(const std::vector<PointDetails>& points, double lowMHz, double highMHz,
                   double swr) {
    for (const PointDetails& p : points)
        if (p.usable && p.frequencyMHz > 0 && p.frequencyMHz >= lowMHz &&
            p.frequencyMHz <= highMHz && p.swr < swr)
            return true;
    return false;
}
} // namespace

bool alarmMet(const std::vector<PointDetails>& points, const std::vector<bandplan::Band>& bands,
              double swr) {
    if (bands.empty())
        return anyPointBelow(points, 0, 1e9, swr);
    for (const bandplan::Band& band : bands)
        if (!anyPointBelow(points, band.lowMHz - 1e-9, band.highMHz + 1e-9, swr))
            return false;
    return true;
}

QString progressBar(int done, int total, double secondsLeft, int sweepNumber, int sweeps,
                    bool repeated) {
    constexpr int Width = 30;
    const int filled = total > 0 ? std::clamp(done * Width / total, 0, Width) : 0;
    QString text;
    if (repeated)
        text = sweeps > 0 ? QStringLiteral("sweep %1 of %2  ").arg(sweepNumber).arg(sweeps)
                          : QStringLiteral("sweep %1  ").arg(sweepNumber);
    const auto seconds = static_cast<long long>(std::ceil(std::max(0.0, secondsLeft)));
    const QString left =
        seconds >= 3600
            ? QStringLiteral("%1:%2:%3")
                  .arg(seconds / 3600)
                  .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                  .arg(seconds % 60, 2, 10, QLatin1Char('0'))
            : QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text + u'[' + QString(filled, u'#') + QString(Width - filled, u'-') + u']' +
           QStringLiteral("  %1/%2 points  %3 left").arg(done).arg(total).arg(left);
}

} // namespace sweepoutputs
