#include "mainwindow/unsavedquestion.h"

#include "mainwindow/sweepfilecommands.h"
#include "settings/appsettings.h"
#include "sweep/referenceset.h"
#include "sweep/sweepdocument.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>

UnsavedQuestion::UnsavedQuestion(SweepDocument& document, AppSettings& settings,
                                 std::function<bool()> save, Ask ask)
    : document_(document), settings_(settings), save_(std::move(save)), ask_(std::move(ask)) {}

bool UnsavedQuestion::mayReplace(const QString& action, bool ending) {
    if (!document_.unsaved() || document_.details().empty())
        return true;
    Answer answer = Answer::Cancel;
    const AppSettings::UnsavedSweep remembered = settings_.unsavedSweep();
    if (remembered == AppSettings::UnsavedSweep::Discard)
        answer = Answer::Discard;
    else if (remembered == AppSettings::UnsavedSweep::KeepAsReference && !ending)
        answer = Answer::KeepAsReference;
    else {
        bool dontAskAgain = false;
        answer = ask_(action, !ending, &dontAskAgain);
        if (dontAskAgain && answer == Answer::KeepAsReference)
            settings_.setUnsavedSweep(AppSettings::UnsavedSweep::KeepAsReference);
        else if (dontAskAgain && answer == Answer::Discard)
            settings_.setUnsavedSweep(AppSettings::UnsavedSweep::Discard);
    }
    switch (answer) {
    case Answer::Save:
        return save_ && save_();
    case Answer::KeepAsReference:
        document_.addReference(keptSweepName(QTime::currentTime()), document_.details().points());
        document_.markSaved();
        return true;
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

UnsavedQuestion::Ask UnsavedQuestion::messageBox(QWidget* parent) {
    return [parent](const QString& action, bool offerKeep, bool* dontAskAgain) {
        QMessageBox box(
            QMessageBox::Question, SweepFileCommands::messageTitle(),
            QStringLiteral("The sweep on the scope has not been saved since it was measured."),
            QMessageBox::NoButton, parent);
        box.setObjectName(QStringLiteral("UnsavedQuestion"));
        box.setInformativeText(QStringLiteral("Save it before you %1?").arg(action));
        QPushButton* save = box.addButton(QStringLiteral("&Save..."), QMessageBox::AcceptRole);
        save->setObjectName(QStringLiteral("SaveButton"));
        QPushButton* keep = nullptr;
        if (offerKeep) {
            keep = box.addButton(QStringLiteral("&Keep as Reference"), QMessageBox::AcceptRole);
            keep->setObjectName(QStringLiteral("KeepButton"));
        }
        QPushButton* discard =
            box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
        discard->setObjectName(QStringLiteral("DiscardButton"));
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        cancel->setObjectName(QStringLiteral("CancelButton"));
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        auto* dontAsk =
            new QCheckBox(QStringLiteral("Don't ask again: keep or discard as I choose now"), &box);
        dontAsk->setObjectName(QStringLiteral("DontAskAgain"));
        box.setCheckBox(dontAsk);
        box.exec();
        *dontAskAgain = dontAsk->isChecked();
        if (box.clickedButton() == save)
            return Answer::Save;
        if (keep && box.clickedButton() == keep)
            return Answer::KeepAsReference;
        if (box.clickedButton() == discard)
            return Answer::Discard;
        return Answer::Cancel;
    };
}
