#include "mainwindow/sweepfilecommands.h"

#include "files/suggestedname.h"
#include "files/sweepfile.h"
#include "numbertext/textformat.h"
#include "settings/appsettings.h"
#include "sweep/sweepdocument.h"
#include "ui/texts/displaytexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

QString SweepFileCommands::messageTitle() {
    return QString::fromUtf16(display::ProgramTitle);
}

SweepFileCommands::SweepFileCommands(SweepDocument& document, AppSettings& settings,
                                     QWidget* parent)
    : SweepFileCommands(document, standardDialogs(parent, settings), parent) {}

SweepFileCommands::SweepFileCommands(SweepDocument& document, Dialogs dialogs, QObject* parent)
    : QObject(parent), document_(document), dialogs_(std::move(dialogs)) {}

SweepFileCommands::Dialogs SweepFileCommands::standardDialogs(QWidget* parent,
                                                              AppSettings& settings) {
    Dialogs d;
    d.choosePath = [parent, &settings](bool forSaving, const QString& suggestedName) {
        QFileDialog dialog(parent);
        dialog.setDirectory(settings.folderFor(AppSettings::FileKind::Sweep));
        dialog.setNameFilter(QStringLiteral("Sweep Files (*.swp)"));
        dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The replace question is asked about the final name, after ".swp" has been added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString chosen = dialog.selectedFiles().first();
        settings.rememberFolderOf(AppSettings::FileKind::Sweep, chosen);
        return chosen;
    };
    d.confirmOverwrite = [parent](const QString& question) {
        return QMessageBox::question(parent, messageTitle(), question,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    d.tell = [parent](const QString& text, const QString& details, bool warning) {
        QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, messageTitle(), text,
                        QMessageBox::Ok, parent);
        box.setInformativeText(details);
        box.exec();
    };
    return d;
}

QString SweepFileCommands::suggestedName(const SweepDocument& document, QStringView suffix) {
    const SweepDocument::Setup& setup = document.setup();
    return suggestedFileName(document.measuredOn().value_or(QDate::currentDate()),
                             textformat::readNumber(setup.startText),
                             textformat::readNumber(setup.endText), suffix);
}

bool SweepFileCommands::save() {
    const QString chosen = dialogs_.choosePath(true, suggestedName(document_, u"swp"));
    if (chosen.isEmpty())
        return false;
    const QString path = withSwpExtension(chosen);
    if (QFileInfo::exists(path) && !dialogs_.confirmOverwrite(overwriteQuestion(path)))
        return false;
    const SweepDocument::Setup& setup = document_.setup();
    const QString error =
        saveSweepFile(path, {setup.linear, setup.startText, setup.endText}, document_.table());
    if (!error.isEmpty()) {
        dialogs_.tell(error, QString(), true);
        return false;
    }
    document_.markSaved();
    return true;
}

void SweepFileCommands::load() {
    const QString path = dialogs_.choosePath(false, QString());
    if (!path.isEmpty())
        loadFrom(path);
}

void SweepFileCommands::loadFrom(const QString& path) {
    LoadOutcome outcome = loadSweepFile(path);
    if (!outcome.contents) {
        dialogs_.tell(outcome.error, outcome.details,
                      outcome.kind != LoadOutcome::Kind::InvalidFormat);
        return;
    }
    const SweepFileSettings& settings = outcome.contents->settings;
    document_.load(std::move(outcome.contents->data),
                   {settings.linear, settings.startText, settings.endText,
                    document_.setup().stepMHz, settings.typedRange},
                   outcome.contents->moreThanTable, QFileInfo(path).fileName());
}

QString SweepFileCommands::loadNote(const QString& startText, const QString& endText,
                                    bool rangeOffered, const QString& startShown,
                                    const QString& endShown, bool moreThanTable) {
    // A settings line may hold anything; only the start of a range that makes no sense is shown.
    constexpr int ShownAtMost = 12;
    QStringList notes;
    if (!rangeOffered)
        notes << QStringLiteral("the file's range %1 to %2 MHz is not one the lists offer, so %3 "
                                "to %4 MHz is shown")
                     .arg(startText.left(ShownAtMost), endText.left(ShownAtMost),
                          startShown.trimmed(), endShown.trimmed());
    if (moreThanTable)
        notes << QStringLiteral("the lines past the table's 65001 points were left out");
    if (notes.isEmpty())
        return {};
    QString text = notes.join(QStringLiteral("; ")) + u'.';
    text[0] = text[0].toUpper();
    return text;
}

void SweepFileCommands::loadReference() {
    const QString path = dialogs_.choosePath(false, QString());
    if (!path.isEmpty())
        loadReferenceFrom(path);
}

void SweepFileCommands::loadReferenceFrom(const QString& path) {
    LoadOutcome outcome = loadSweepFile(path);
    if (!outcome.contents) {
        dialogs_.tell(outcome.error, outcome.details,
                      outcome.kind != LoadOutcome::Kind::InvalidFormat);
        return;
    }
    const SweepDetails details =
        SweepDetails::fromStored(outcome.contents->data, outcome.contents->settings.linear);
    const auto& points = details.points();
    if (std::none_of(points.begin(), points.end(),
                     [](const PointDetails& p) { return p.usable; })) {
        dialogs_.tell(noPointText(path), QString(), false);
        return;
    }
    document_.addReference(QFileInfo(path).fileName(), points);
}

QString SweepFileCommands::noPointText(const QString& path) {
    return QStringLiteral("%1 holds no point that can be drawn (no data lines, or only frequencies "
                          "and values that "
                          "no sweep gives), so it was not added as a reference.")
        .arg(QFileInfo(path).fileName());
}
