#include "headless/sweepoutputs.h"

#include "files/atomicfile.h"
#include "files/csvexport.h"
#include "sweep/sweepdocument.h"
#include "files/sweepfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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
              const SweepDocument& document) {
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
        return drawImage(path, document);
    return QStringLiteral("%1 is of no kind that can be written.").arg(path);
}

QString drawImage(const QString& path, const SweepDocument& document) {
    // The scope is drawn by the window program, from the sweep file, on its offscreen platform:
    // this program links no widgets.
    QTemporaryDir folder;
    const QString sweep = folder.filePath(QStringLiteral("sweep.swp"));
    if (!folder.isValid() || !write(sweep, QStringLiteral("swp"), {}, document).isEmpty())
        return QStringLiteral("The image %1 was not written: the sweep could not be handed over.").arg(path);
    QProcess drawer;
    drawer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/quendral"));
    drawer.setArguments({QStringLiteral("--export-image"), path, sweep});
    drawer.setProcessChannelMode(QProcess::SeparateChannels);
    drawer.start(QIODevice::ReadOnly);
    if (!drawer.waitForStarted(10000))
        return QStringLiteral("The image %1 was not written: %2 could not be started (%3).")
            .arg(path, drawer.program(), drawer.errorString());
    drawer.waitForFinished(60000);
    if (drawer.exitStatus() == QProcess::NormalExit && drawer.exitCode() == 0)
        return QString();
    // Its own lines only, not what Qt says on the way.
    QStringList said;
    for (const QString& line : QString::fromLocal8Bit(drawer.readAllStandardError()).split(u'\n'))
        if (line.startsWith(QStringLiteral("quendral: ")))
            said << line.mid(10).trimmed();
    return QStringLiteral("The image %1 was not written%2")
        .arg(path, said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said.join(QStringLiteral("; ")));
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
