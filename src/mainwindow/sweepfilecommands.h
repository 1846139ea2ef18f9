#pragma once

#include <QObject>
#include <QString>

#include <functional>

class AppSettings;
class QWidget;
class SweepDocument;

// The File menu's "&Load sweep file" and "&Save sweep file" on the main window, and the View
// menu's "&Load Reference...". The dialogs are injectable so that tests can answer them.
class SweepFileCommands : public QObject {
    Q_OBJECT
  public:
    struct Dialogs {
        // The chosen path, or an empty text when the user cancelled; a save offers
        // `suggestedName` in the folder last used.
        std::function<QString(bool forSaving, const QString& suggestedName)> choosePath;
        // True when the user agrees to replace the file.
        std::function<bool(const QString& question)> confirmOverwrite;
        // A message box titled "Tovrask Quendral", with `details` under its text where there are
        // some; `warning` adds the warning icon.
        std::function<void(const QString& text, const QString& details, bool warning)> tell;
    };

    // Saves and loads the sweep of `document`; dialogs over `parent`.
    SweepFileCommands(SweepDocument& document, AppSettings& settings, QWidget* parent);
    SweepFileCommands(SweepDocument& document, Dialogs dialogs, QObject* parent = nullptr);

    // True when the sweep was saved.
    bool save();
    void load();
    // Loads `path` as the File menu's load does once a file is chosen, messages included.
    void loadFrom(const QString& path);
    // A sweep file as a reference, named by its file name; the current sweep is untouched.
    void loadReference();
    void loadReferenceFrom(const QString& path);

    static Dialogs standardDialogs(QWidget* parent, AppSettings& settings);

    // The line under the heading after a load: what of the file was left out or shown otherwise
    // than it says (its range `startText` to `endText` shown as `startShown` to `endShown`
    // where the lists do not offer it); empty when nothing was.
    static QString loadNote(const QString& startText, const QString& endText, bool rangeOffered,
                            const QString& startShown, const QString& endShown, bool moreThanTable);
    // The title of every message box about sweep files.
    static QString messageTitle();
    // Why a file was refused as a reference.
    static QString noPointText(const QString& path);
    // The name a save or an export of the document's sweep offers: its date and range, with
    // `suffix`. The date is the day it was measured, or today for a loaded sweep.
    static QString suggestedName(const SweepDocument& document, QStringView suffix);

  private:
    SweepDocument& document_;
    Dialogs dialogs_;
};
