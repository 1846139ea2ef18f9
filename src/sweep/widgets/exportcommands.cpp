#include "exportcommands.h"

#include "appsettings.h"
#include "atomicfile.h"
#include "csvexport.h"
#include "displaytexts.h"
#include "exportfooter.h"
#include "scopepanel.h"
#include "mainwindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
ExportCommands::Dialogs standardDialogs(MainWindow& mainWindow, AppSettings& settings) {
    MainWindow* parent = &mainWindow;
    ExportCommands::Dialogs d;
    d.choosePath = [parent, &settings](const QString& filter, const QString& suffix) {
        const auto kind = suffix == QStringLiteral("csv") ? AppSettings::FileKind::Csv : AppSettings::FileKind::Image;
        QFileDialog dialog(parent);
        dialog.setDirectory(settings.folderFor(kind));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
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

ExportCommands::ExportCommands(MainWindow& mainWindow)
    : ExportCommands(mainWindow, standardDialogs(mainWindow, mainWindow.settings())) {}

ExportCommands::ExportCommands(MainWindow& mainWindow, Dialogs dialogs)
    : QObject(&mainWindow), mainWindow_(mainWindow), dialogs_(std::move(dialogs)) {
    connect(&mainWindow_, &MainWindow::exportCsvRequested, this, &ExportCommands::exportCsv);
    connect(&mainWindow_, &MainWindow::exportImageRequested, this, &ExportCommands::exportImage);
}

void ExportCommands::exportCsv() {
    const QString path = dialogs_.choosePath(QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    const QString error = exportSweepCsv(path, mainWindow_.details().points());
    if (!error.isEmpty())
        dialogs_.tellFailure(error);
}

void ExportCommands::exportImage() {
    const QString path = dialogs_.choosePath(QStringLiteral("PNG images (*.png)"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    const QImage image = mainWindow_.scope().render(
        mainWindow_.table(), ImageRatio,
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
        dialogs_.tellFailure(QStringLiteral("The image %1 was not written: %2. Any earlier file of that name is unchanged.")
                                 .arg(path, reason));
}
