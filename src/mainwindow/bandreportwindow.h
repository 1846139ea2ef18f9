#pragma once

#include "analysis/bandplan.h"
#include "analysis/bandtable.h"

#include <QWidget>

#include <functional>
#include <vector>

class AppSettings;
class QCheckBox;
class QLabel;
class QTableWidget;
class SweepDocument;

// The band report: a row for each band chosen, from the points of the sweep on the scope (the
// band report's own sweep, or any other), with a small curve of the band beside it. Which bands
// count is chosen here and remembered. A view of the document: it follows every change of it.
class BandReportWindow : public QWidget {
    Q_OBJECT
  public:
    struct Dialogs {
        // The chosen path for saving, or an empty text when cancelled; `suggested` is a file name.
        std::function<QString(const QString& title, const QString& suggested,
                              const QString& filter)>
            savePath;
        std::function<void(const QString& text)> tell;
    };

    BandReportWindow(SweepDocument& document, AppSettings& settings, QWidget* parent = nullptr);
    // The band plan region its choice of bands was made for.
    int region() const { return region_; }
    // Stored for a choice of no band at all.
    static constexpr char16_t NoBand[] = u"none";
    void setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

    // The region's bands that are chosen, lowest first.
    std::vector<bandplan::Band> chosenBands() const;
    const std::vector<bandtable::Row>& rows() const { return rows_; }
    QTableWidget* table() const { return table_; }

    void copyToClipboard() const;
    void exportCsv();
    void exportImage();
    // The table as the window shows it, for the image export.
    QImage image() const;

  signals:
    // "Sweep the Bands": measure the chosen bands again.
    void sweepRequested();

  private:
    void refresh();
    void choose(const QStringList& names);
    QString suggestedName(const QString& extension) const;
    static Dialogs standardDialogs(QWidget* parent);

    SweepDocument& document_;
    AppSettings& settings_;
    Dialogs dialogs_;
    std::vector<QCheckBox*> boxes_;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    std::vector<bandtable::Row> rows_;
    int region_;
};
