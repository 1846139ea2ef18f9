#pragma once

#include <QObject>
#include <QString>

#include <functional>

class AppSettings;
class QWidget;
class ScopePanel;
class SweepDocument;

// The File menu's "&Export CSV..." and "Export &Image...": the last sweep as a spreadsheet file,
// and the scope as a picture at twice the screen's pixel density.
class ExportCommands : public QObject {
    Q_OBJECT
  public:
    static constexpr double ImageRatio = 2.0;

    struct Dialogs {
        // The chosen path for a file of the given filter, or an empty text when cancelled;
        // `suggestedName` is offered in the folder last used for that kind of file.
        std::function<QString(const QString& filter, const QString& suffix,
                              const QString& suggestedName)>
            choosePath;
        std::function<void(const QString& text)> tellFailure;
    };

    // The sweep of `document`, and the scope as `scope` draws it; dialogs over `parent`.
    ExportCommands(const SweepDocument& document, const ScopePanel& scope, AppSettings& settings,
                   QWidget* parent);
    ExportCommands(const SweepDocument& document, const ScopePanel& scope, Dialogs dialogs,
                   QObject* parent = nullptr);

    void exportCsv();
    void exportImage();

  private:
    const SweepDocument& document_;
    const ScopePanel& scope_;
    Dialogs dialogs_;
};
