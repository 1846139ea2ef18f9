#include "mainwindow/rangecommands.h"

#include "analysis/bandplan.h"
#include "mainwindow/sweepcontrols.h"
#include "scope/scopezoom.h"
#include "settings/appsettings.h"
#include "sweepdata/rangeentry.h"

#include <QAction>
#include <QMenu>

namespace {
// Far more than anyone goes back; the oldest are forgotten.
constexpr std::size_t RangesKept = 100;
} // namespace

RangeCommands::RangeCommands(QMenu* menu, SweepControls& controls, AppSettings& settings,
                             std::function<bool()> backFromView)
    : QObject(menu), controls_(controls), settings_(settings),
      backFromView_(std::move(backFromView)) {
    menu->addSeparator();
    QMenu* bands = menu->addMenu(QStringLiteral("&Band"));
    bands->setObjectName(QStringLiteral("Menu_Band"));
    // Filled as it opens, from the region chosen by then.
    connect(bands, &QMenu::aboutToShow, this, [this, bands] { fillBands(bands); });
    fillBands(bands);
    QAction* out = menu->addAction(QStringLiteral("Zoom &Out"), this, &RangeCommands::zoomOut);
    out->setObjectName(QStringLiteral("Menu_ZoomOut"));
    out->setShortcut(QKeySequence::ZoomOut);
    previousEntry_ =
        menu->addAction(QStringLiteral("&Previous Range"), this, &RangeCommands::previousRange);
    previousEntry_->setObjectName(QStringLiteral("Menu_PreviousRange"));
    previousEntry_->setShortcut(QKeySequence(Qt::Key_Backspace));
    previousEntry_->setEnabled(false);
    connect(&controls_, &SweepControls::rangeChanged, this, &RangeCommands::rangeChanged);
}

void RangeCommands::fillBands(QMenu* bands) {
    bands->clear();
    for (const bandplan::Band& band :
         bandplan::bands(bandplan::regionFromNumber(settings_.bandPlanRegion()))) {
        QAction* entry = bands->addAction(band.name, this, [this, band] { chooseBand(band); });
        entry->setObjectName(QStringLiteral("Band_") + band.name);
    }
}

void RangeCommands::chooseBand(const bandplan::Band& band) {
    const auto [start, end] = bandplan::rangeKHz(band);
    controls_.setRange(start, end);
}

void RangeCommands::zoomOut() {
    if (backFromView_ && backFromView_())
        return;
    const auto [start, end] = scopezoom::zoomedOutKHz(rangeentry::kHzOf(controls_.startText()),
                                                      rangeentry::kHzOf(controls_.endText()));
    controls_.setRange(start, end);
}

void RangeCommands::previousRange() {
    if (previous_.empty())
        return;
    const auto [start, end] = previous_.back();
    goingBack_ = true;
    const bool taken = controls_.setRange(rangeentry::kHzOf(start), rangeentry::kHzOf(end));
    goingBack_ = false;
    // Kept for another try where the range in force stayed (the user cancelled).
    if (taken)
        previous_.pop_back();
    previousEntry_->setEnabled(!previous_.empty());
}

void RangeCommands::rangeChanged(const QString& start, const QString& end) {
    if (goingBack_ || start.isEmpty() || end.isEmpty())
        return;
    previous_.emplace_back(start, end);
    if (previous_.size() > RangesKept)
        previous_.erase(previous_.begin());
    previousEntry_->setEnabled(true);
}
