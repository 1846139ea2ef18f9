/*
 * Turns the sweep's points into one table row per chosen band and offers the result as clipboard
 * text, CSV or a picture. The settings hold the choice of bands: a tick box or a preset button
 * stores it there first, then refresh() reads it back, rebuilds rows_ and fills the table from
 * them. Changes of the document's points or dips lead to refresh() as well. Copy and CSV use
 * rows_, while the image is drawn from the table widget. Save paths and failure messages go
 * through dialogs_, which can be replaced.
 */
#include "mainwindow/bandreportwindow.h"

#include "analysis/bandsweep.h"
#include "analysis/bandtabletext.h"
#include "files/atomicfile.h"
#include "scope/bandcurve.h"
#include "settings/appsettings.h"
#include "sweep/sweepdocument.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The curve's header is appended after those of bandtabletext, so this index must equal their
// number: ten text columns take 0 to 9 and the curve comes next. It has to change whenever a text
// column is added or removed.
constexpr int CurveColumn = 10;

// Background of the verdict cell: green, yellow or red for a measured band, and one grey for both
// verdicts that lack measurements. The grey return also covers a verdict the switch does not name.
QColor verdictColour(bandtable::Verdict verdict) {
    switch (verdict) {
    case bandtable::Verdict::Whole:
        return QColor(200, 240, 200);
    case bandtable::Verdict::Partly:
        return QColor(255, 236, 170);
    case bandtable::Verdict::Not:
        return QColor(244, 190, 190);
    case bandtable::Verdict::PartlyMeasured:
    case bandtable::Verdict::Unmeasured:
        break;
    }
    return QColor(230, 230, 230);
}

// The band's SWR from edge to edge (bandcurve::paint).
class BandCurve : public QWidget {
  public:
    // Band and points are kept as the widget's own copies, so a repaint needs neither rows_ nor
    // the document, both of which may have changed since.
    BandCurve(const bandplan::Band& band, std::vector<QPointF> points, QWidget* parent)
        : QWidget(parent), band_(band), points_(std::move(points)) {
        setMinimumSize(150, 34);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        bandcurve::paint(p, QRectF(rect()), band_, points_);
    }

  private:
    bandplan::Band band_;
    std::vector<QPointF> points_;
};
} // namespace

// The tick boxes are built once, for the region the settings name at this moment, and region_
// records which one that was. Document and settings are held by reference and must outlive the
// window.
BandReportWindow::BandReportWindow(SweepDocument& document, AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), settings_(settings),
      dialogs_(standardDialogs(this)), region_(settings.bandPlanRegion()) {
    setObjectName(QStringLiteral("BandReportWindow"));
    setWindowTitle(QStringLiteral("Band Report"));
    auto* layout = new QVBoxLayout(this);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Bands:"), this));
    const QStringList chosen = settings_.bandReportBands();
    for (const bandplan::Band& band :
         bandplan::bands(bandplan::regionFromNumber(settings_.bandPlanRegion()))) {
        auto* box = new QCheckBox(band.name, this);
        box->setObjectName(QStringLiteral("Band_") + band.name);
        // An empty stored list ticks every box. The NoBand entry makes the list non-empty without
        // matching a band's name, so it leaves them all clear.
        box->setChecked(chosen.isEmpty() || chosen.contains(band.name));
        // Connected only after the box has its first state, so building the window neither writes
        // the settings nor calls refresh() before the table exists.
        connect(box, &QCheckBox::toggled, this, [this] {
            QStringList names;
            bool all = true;
            // Names are gathered from all the boxes, not just the one toggled, because the
            // settings take the whole choice at once. Two boxes ticked out of several store two
            // names; all ticked stores an empty list.
            for (QCheckBox* b : boxes_) {
                if (b->isChecked())
                    names << b->text();
                all = all && b->isChecked();
            }
            // None ticked is kept as such: an empty list would mean all of them.
            settings_.setBandReportBands(all               ? QStringList()
                                         : names.isEmpty() ? QStringList{QString::fromUtf16(NoBand)}
                                                           : names);
            refresh();
        });
        boxes_.push_back(box);
        choice->addWidget(box);
    }
    auto* all = new QPushButton(QStringLiteral("&All"), this);
    all->setObjectName(QStringLiteral("AllBands"));
    connect(all, &QPushButton::clicked, this, [this] { choose({}); });
    auto* hf = new QPushButton(QStringLiteral("&HF Only"), this);
    hf->setObjectName(QStringLiteral("HfBands"));
    connect(hf, &QPushButton::clicked, this, [this] {
        QStringList names;
        // Everything but 6m counts as HF here, so a further band above HF in the plan would have
        // to be excluded by name as well.
        for (QCheckBox* b : boxes_)
            if (b->text() != QStringLiteral("6m"))
                names << b->text();
        choose(names);
    });
    choice->addStretch();
    choice->addWidget(all);
    choice->addWidget(hf);
    layout->addLayout(choice);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("BandTable"));
    QStringList headers = bandtabletext::headers();
    headers << QStringLiteral("SWR across the band");
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("BandSummary"));
    layout->addWidget(summary_);

    auto* buttons = new QHBoxLayout;
    auto* sweep = new QPushButton(QStringLiteral("&Sweep the Bands"), this);
    sweep->setObjectName(QStringLiteral("SweepBands"));
    sweep->setToolTip(QStringLiteral("F7 in the main window"));
    // The window does not measure anything itself: it passes the click on as a signal, and new
    // results reach the table through the document's changed signal below.
    connect(sweep, &QPushButton::clicked, this, &BandReportWindow::sweepRequested);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("CopyReport"));
    connect(copy, &QPushButton::clicked, this, &BandReportWindow::copyToClipboard);
    auto* csv = new QPushButton(QStringLiteral("Export CS&V..."), this);
    csv->setObjectName(QStringLiteral("ExportReportCsv"));
    connect(csv, &QPushButton::clicked, this, &BandReportWindow::exportCsv);
    auto* png = new QPushButton(QStringLiteral("Export &Image..."), this);
    png->setObjectName(QStringLiteral("ExportReportImage"));
    connect(png, &QPushButton::clicked, this, &BandReportWindow::exportImage);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(sweep);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(csv);
    buttons->addWidget(png);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & (SweepDocument::Change::Points | SweepDocument::Change::Dips))
            refresh();
    });
    // Nothing above has filled the table yet, and without this call it would stay empty until the
    // document or the choice next changes.
    refresh();
    resize(1240, 600);
}

// Read from the settings and not from the boxes, so a new choice must be stored before refresh()
// is called.
std::vector<bandplan::Band> BandReportWindow::chosenBands() const {
    return bandsweep::chosenBands(bandplan::regionFromNumber(settings_.bandPlanRegion()),
                                  settings_.bandReportBands());
}

void BandReportWindow::choose(const QStringList& names) {
    for (QCheckBox* box : boxes_) {
        // With signals on, each box that changes would store a half-made choice and rebuild the
        // table. Blocked, the choice is stored once and the table rebuilt once, after the loop. An
        // empty `names` ticks every box and is stored as it is.
        const QSignalBlocker blocker(box);
        box->setChecked(names.isEmpty() || names.contains(box->text()));
    }
    settings_.setBandReportBands(names);
    refresh();
}

// Rebuilds every row from the document's present points and analysis. Copy and CSV read the rows_
// left here, so they match the last refresh.
void BandReportWindow::refresh() {
    const auto& points = document_.details().points();
    rows_ = bandtable::table(chosenBands(), points, document_.analysis());
    table_->setRowCount(static_cast<int>(rows_.size()));
    int usable = 0;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const bandtable::Row& row = rows_[static_cast<std::size_t>(r)];
        const QStringList cells = bandtabletext::cells(row);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The last text cell holds the verdict and alone is coloured. With ten cells, column 9
            // gets the colour, 2 to 8 are aligned right, and 0 and 1 keep the default alignment.
            if (c == cells.size() - 1)
                item->setBackground(verdictColour(row.verdict));
            if (c >= 2 && c != cells.size() - 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns its items and cell widgets and deletes those that are replaced, so
            // repeated refreshes do not pile them up.
            table_->setItem(r, c, item);
        }
        std::vector<QPointF> curve;
        // One curve point for each measured point in the band: frequency in MHz across, SWR up.
        for (const PointDetails* p : bandtable::pointsIn(row.band, points))
            curve.emplace_back(p->frequencyMHz, p->swr);
        table_->setCellWidget(r, CurveColumn, new BandCurve(row.band, std::move(curve), table_));
        table_->setRowHeight(r, 38);
        // The comparison adds 1 or 0: rows judged Whole, Partly and Whole give 2 of 3 in the
        // summary.
        usable += row.verdict == bandtable::Verdict::Whole;
    }
    summary_->setText(QStringLiteral("Below 2:1 across the whole band on %1 of %2 bands.")
                          .arg(usable)
                          .arg(rows_.size()));
}

void BandReportWindow::copyToClipboard() const {
    QApplication::clipboard()->setText(bandtabletext::text(rows_));
}

QString BandReportWindow::suggestedName(const QString& extension) const {
    // The ISO form puts the year first and uses hyphens, so the names sort by day and hold no
    // character that file systems refuse.
    return QStringLiteral("band report %1.%2")
        .arg(QDate::currentDate().toString(Qt::ISODate), extension);
}

void BandReportWindow::exportCsv() {
    const QString path = dialogs_.savePath(QStringLiteral("Export the band report"),
                                           suggestedName(QStringLiteral("csv")),
                                           QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // An empty reason means the file was written; otherwise it is the text shown to the user.
    const QString reason = writeFileAtomically(path, bandtabletext::csv(rows_));
    if (!reason.isEmpty())
        dialogs_.tell(QStringLiteral("The band report %1 was not written: %2. Any earlier file of "
                                     "that name is unchanged.")
                          .arg(path, reason));
}

QImage BandReportWindow::image() const {
    // Twice the pixels with a ratio of 2 keeps the layout and doubles the sharpness: a table of
    // 1200 by 500 gives 2400 by 1000 pixels.
    QImage picture(table_->size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    picture.fill(palette().color(QPalette::Window));
    table_->render(&picture);
    return picture;
}

void BandReportWindow::exportImage() {
    const QString path = dialogs_.savePath(QStringLiteral("Export the band report as an image"),
                                           suggestedName(QStringLiteral("png")),
                                           QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    // The picture is encoded in memory first, so a failed encoding is reported before any file is
    // touched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const QString reason = image().save(&buffer, "PNG")
                               ? writeFileAtomically(path, png)
                               : QStringLiteral("the picture could not be encoded");
    if (!reason.isEmpty())
        dialogs_.tell(QStringLiteral("The band report %1 was not written: %2. Any earlier file of "
                                     "that name is unchanged.")
                          .arg(path, reason));
}

// The dialogs used unless setDialogs() puts others in their place. They keep the bare `parent`
// pointer, so they must not be called after that widget is gone.
BandReportWindow::Dialogs BandReportWindow::standardDialogs(QWidget* parent) {
    return {[parent](const QString& title, const QString& suggested, const QString& filter) {
                return QFileDialog::getSaveFileName(parent, title, suggested, filter);
            },
            [parent](const QString& text) {
                QMessageBox::warning(parent, QStringLiteral("Band Report"), text);
            }};
}
