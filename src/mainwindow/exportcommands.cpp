#include "mainwindow/exportcommands.h"

#include "files/atomicfile.h"
#include "files/csvexport.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/sweepfilecommands.h"
#include "scope/exportfooter.h"
#include "settings/appsettings.h"
#include "sweep/markerset.h"
#include "sweep/sweepdocument.h"
#include "ui/texts/displaytexts.h"

#include <QBuffer>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

namespace {
ExportCommands::Dialogs standardDialogs(QWidget* parent, AppSettings& settings) {
    ExportCommands::Dialogs d;
    d.choosePath = [parent, &settings](const QString& filter, const QString& suffix,
                                       const QString& suggestedName) {
        const auto kind = suffix == QStringLiteral("csv") ? AppSettings::FileKind::Csv
                                                          : AppSettings::FileKind::Image;
        QFileDialog dialog(parent);
        dialog.setDirectory(settings.folderFor(kind));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString chosen = dialog.selectedFiles().first();
        settings.rememberFolderOf(kind, chosen);
        return chosen;
    };
    d.tellFailure = [parent](const QString& text) {
        QMessageBox::warning(parent, QString::fromUtf16(display::ProgramTitle), text);
    };
    return d;
}
} // namespace

ExportCommands::ExportCommands(const SweepDocument& document, const ScopePanel& scope,
                               AppSettings& settings, QWidget* parent)
    : ExportCommands(document, scope, standardDialogs(parent, settings), parent) {}

ExportCommands::ExportCommands(const SweepDocument& document, const ScopePanel& scope,
                               Dialogs dialogs, QObject* parent)
    : QObject(parent), document_(document), scope_(scope), dialogs_(std::move(dialogs)) {}

void ExportCommands::exportCsv() {
    const QString path =
        dialogs_.choosePath(QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"),
                            SweepFileCommands::suggestedName(document_, u"csv"));
    if (path.isEmpty())
        return;
    std::vector<CsvMarker> markers;
    const auto& points = document_.details().points();
    for (const Marker& marker : document_.markers().markers())
        if (const auto index = MarkerSet::measuredPointOf(points, marker))
            markers.push_back({marker.number, points[*index]});
    std::sort(markers.begin(), markers.end(),
              [](const CsvMarker& a, const CsvMarker& b) { return a.number < b.number; });
    const QString error = exportSweepCsv(path, points, document_.setup().linear, markers);
    if (!error.isEmpty())
        dialogs_.tellFailure(error);
}

void ExportCommands::exportImage() {
    const QString path =
        dialogs_.choosePath(QStringLiteral("PNG images (*.png)"), QStringLiteral("png"),
                            SweepFileCommands::suggestedName(document_, u"png"));
    if (path.isEmpty())
        return;
    const QImage image =
        scope_.render(document_.table(), ImageRatio,
                      exportFooter(QDateTime::currentDateTime(), display::programVersion()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (!image.save(&buffer, "PNG"))
        reason = QStringLiteral("the picture could not be encoded");
    else
        reason = writeFileAtomically(path, png);
    if (!reason.isEmpty())
        dialogs_.tellFailure(
            QStringLiteral(
                "The image %1 was not written: %2. Any earlier file of that name is unchanged.")
                .arg(path, reason));
}
