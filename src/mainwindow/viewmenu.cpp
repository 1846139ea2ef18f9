#include "mainwindow/viewmenu.h"

#include "mainwindow/scopepanel.h"
#include "settings/appsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

ViewMenu::ViewMenu(QMenu* menu, ScopePanel& scope, AppSettings& settings, SweepDocument& document)
    : QObject(menu), scope_(scope), settings_(settings), document_(document) {
    connect(&document_, &SweepDocument::changed, this, &ViewMenu::documentChanged);
    keep_ = menu->addAction(QStringLiteral("Keep as &Reference"), this, &ViewMenu::keepRequested);
    keep_->setObjectName(QStringLiteral("Menu_KeepReference"));
    menu->addAction(QStringLiteral("&Load Reference..."), this, &ViewMenu::loadReferenceRequested)
        ->setObjectName(QStringLiteral("Menu_LoadReference"));
    menu->addAction(QStringLiteral("&Clear References"), this,
                    [this] { document_.clearReferences(); })
        ->setObjectName(QStringLiteral("Menu_ClearReferences"));
    menu->addSeparator();
    QAction* bands = menu->addAction(QStringLiteral("Show &Bands"), this, &ViewMenu::showBands);
    bands->setObjectName(QStringLiteral("Menu_ShowBands"));
    bands->setCheckable(true);
    QMenu* plan = menu->addMenu(QStringLiteral("Band &Plan"));
    plan->setObjectName(QStringLiteral("Menu_BandPlan"));
    auto* regions = new QActionGroup(plan);
    region_ = bandplan::regionFromNumber(settings_.bandPlanRegion());
    for (int r = 1; r <= 3; ++r) {
        const bandplan::Region region = bandplan::regionFromNumber(r);
        QAction* entry = plan->addAction(QStringLiteral("IARU Region &%1").arg(r), this,
                                         [this, region] { chooseBandPlan(region); });
        entry->setObjectName(QStringLiteral("Menu_BandPlan_%1").arg(r));
        entry->setCheckable(true);
        entry->setChecked(region == region_);
        regions->addAction(entry);
    }
    QAction* dips = menu->addAction(QStringLiteral("Show &Dips"), this, &ViewMenu::showDips);
    dips->setObjectName(QStringLiteral("Menu_ShowDips"));
    dips->setCheckable(true);
    dips->setChecked(dipsShown_);
}

void ViewMenu::documentChanged(SweepDocument::Changes what) {
    if (what & SweepDocument::Change::References) {
        scope_.decorations().references = document_.references().references();
        emit redrawRequested();
    }
    if (what & SweepDocument::Change::Dips) {
        handDipsToScope();
        scope_.markDips();
    }
}

void ViewMenu::showBands(bool shown) {
    bandsShown_ = shown;
    emit redrawRequested();
}

void ViewMenu::chooseBandPlan(bandplan::Region region) {
    region_ = region;
    settings_.setBandPlanRegion(static_cast<int>(region));
    if (bandsShown_)
        emit redrawRequested();
}

void ViewMenu::showDips(bool shown) {
    dipsShown_ = shown;
    handDipsToScope();
    emit redrawRequested();
}

void ViewMenu::prepareRange(double startMHz, double endMHz) {
    scope_.decorations().bands =
        bandsShown_ ? bandplan::bandsIn(region_, startMHz, endMHz) : std::vector<bandplan::Band>{};
}

void ViewMenu::handDipsToScope() {
    scope_.decorations().dips =
        dipsShown_ ? document_.analysis().dips : std::vector<sweepanalysis::Dip>{};
}
