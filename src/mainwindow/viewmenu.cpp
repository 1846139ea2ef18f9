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
    addSwrScales(menu);
}

void ViewMenu::addSwrScales(QMenu* menu) {
    scale_ = swrscale::fromKey(settings_.swrScale());
    QMenu* scales = menu->addMenu(QStringLiteral("SWR &Scale"));
    scales->setObjectName(QStringLiteral("Menu_SwrScale"));
    auto* group = new QActionGroup(scales);
    const auto add = [&](const QString& text, const QString& name, auto chosen) {
        QAction* entry = scales->addAction(text, this, chosen);
        entry->setObjectName(QStringLiteral("Menu_SwrScale_") + name);
        entry->setCheckable(true);
        group->addAction(entry);
        return entry;
    };
    const auto displayMode = [this](bool linear) {
        return [this, linear] {
            scale_ = swrscale::Choice::DisplayMode;
            settings_.setSwrScale(swrscale::key(scale_));
            emit displayModeChosen(linear);
        };
    };
    linearEntry_ =
        add(QStringLiteral("&Linear (1 to 10)"), QStringLiteral("Linear"), displayMode(true));
    logarithmicEntry_ = add(QStringLiteral("L&ogarithmic (1 to 100)"),
                            QStringLiteral("Logarithmic"), displayMode(false));
    scales->addSeparator();
    struct Tuning {
        swrscale::Choice choice;
        const char* text;
        const char* name;
    };
    const Tuning tunings[] = {{swrscale::Choice::UpTo1_5, "1 to 1.&5", "1to1.5"},
                              {swrscale::Choice::UpTo2, "1 to &2", "1to2"},
                              {swrscale::Choice::UpTo3, "1 to &3", "1to3"},
                              {swrscale::Choice::UpTo5, "1 to 5", "1to5"},
                              {swrscale::Choice::Fit, "&Fit", "Fit"}};
    for (std::size_t n = 0; n < tuningEntries_.size(); ++n) {
        const swrscale::Choice choice = tunings[n].choice;
        tuningEntries_[n] =
            add(QString::fromLatin1(tunings[n].text), QString::fromLatin1(tunings[n].name),
                [this, choice] { chooseSwrScale(choice); });
    }
    // The display option may have changed quietly, as a load changes it.
    connect(scales, &QMenu::aboutToShow, this, &ViewMenu::checkSwrScale);
    checkSwrScale();
}

void ViewMenu::chooseSwrScale(swrscale::Choice choice) {
    scale_ = choice;
    settings_.setSwrScale(swrscale::key(scale_));
    checkSwrScale();
    emit swrScaleChosen(choice);
}

void ViewMenu::followDisplayMode() {
    if (scale_ != swrscale::Choice::DisplayMode) {
        scale_ = swrscale::Choice::DisplayMode;
        settings_.setSwrScale(swrscale::key(scale_));
    }
    checkSwrScale();
}

void ViewMenu::checkSwrScale() {
    QAction* entry = document_.setup().linear ? linearEntry_ : logarithmicEntry_;
    if (scale_ != swrscale::Choice::DisplayMode)
        entry = tuningEntries_[static_cast<std::size_t>(scale_) - 1];
    entry->setChecked(true);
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
    // The scale's entry follows the display mode the graticule is drawn in.
    checkSwrScale();
    scope_.decorations().bands =
        bandsShown_ ? bandplan::bandsIn(region_, startMHz, endMHz) : std::vector<bandplan::Band>{};
}

void ViewMenu::handDipsToScope() {
    scope_.decorations().dips =
        dipsShown_ ? document_.analysis().dips : std::vector<sweepanalysis::Dip>{};
}
