#include "mainwindow/tunecommands.h"

#include "link/analysersession.h"
#include "mainwindow/sweepcommands.h"
#include "mainwindow/sweepcontrols.h"
#include "settings/appsettings.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"
#include "tone/toneplayer.h"
#include "tune/widgets/tunewindow.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

TuneCommands::TuneCommands(const Parts& parts, QObject* parent)
    : QObject(parent), parts_(parts), window_(std::make_unique<TuneWindow>()),
      tone_(std::make_unique<TonePlayer>()) {
    connect(&parts_.engine, &SweepEngine::tuneUpdated, window_.get(), &TuneWindow::showUpdate);
    connect(&parts_.engine, &SweepEngine::tuneUpdated, this, [this](const TuneUpdate& update) {
        tone_->follow(update, followsResonance_ && followsResonance_->isChecked()
                                  ? tonepitch::Follow::AtResonance
                                  : tonepitch::Follow::AtTarget);
    });
    connect(window_.get(), &TuneWindow::targetChanged, &parts_.engine, &SweepEngine::setTuneTarget);
    connect(window_.get(), &TuneWindow::stopRequested, &parts_.engine, &SweepEngine::stopNow);
    connect(tone_.get(), &TonePlayer::problemFound, window_.get(), &TuneWindow::showNotice);
}

TuneCommands::~TuneCommands() = default;

void TuneCommands::addToneEntries(QMenu* view) {
    QAction* tone = view->addAction(QStringLiteral("T&one"));
    tone->setObjectName(QStringLiteral("Menu_Tone"));
    tone->setCheckable(true);
    tone->setChecked(parts_.settings.toneOn());
    QMenu* follows = view->addMenu(QStringLiteral("Tone &Follows"));
    follows->setObjectName(QStringLiteral("Menu_ToneFollows"));
    auto* group = new QActionGroup(follows);
    QAction* atTarget = follows->addAction(QStringLiteral("SWR at the &Target"));
    atTarget->setObjectName(QStringLiteral("Menu_ToneAtTarget"));
    followsResonance_ = follows->addAction(QStringLiteral("SWR at the &Resonance"));
    followsResonance_->setObjectName(QStringLiteral("Menu_ToneAtResonance"));
    for (QAction* a : {atTarget, followsResonance_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    (parts_.settings.toneFollowsResonance() ? followsResonance_ : atTarget)->setChecked(true);
    connect(followsResonance_, &QAction::toggled, this,
            [this](bool on) { parts_.settings.setToneFollowsResonance(on); });
    connect(tone, &QAction::toggled, this, [this](bool on) {
        parts_.settings.setToneOn(on);
        // Heard only while Tune runs.
        tone_->setEnabled(on && parts_.engine.running() &&
                          parts_.engine.request().kind == SweepRequest::Kind::Tune);
    });
    connect(&parts_.engine, &SweepEngine::runningChanged, this, [this](bool running) {
        const bool tuning = running && parts_.engine.request().kind == SweepRequest::Kind::Tune;
        tone_->setEnabled(tuning && parts_.settings.toneOn());
    });
}

void TuneCommands::showWindow() {
    if (!window_->isVisible()) {
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

void TuneCommands::tune() {
    if (parts_.engine.running() || !parts_.controls.commitTyped())
        return;
    SweepRequest request = parts_.commands.request(SweepRequest::Kind::Tune);
    const SweepDocument& document = parts_.document;
    if (const auto selected = document.markers().selected())
        for (const Marker& marker : document.markers().markers())
            if (marker.number == *selected)
                request.followMHz = marker.frequencyMHz;
    request.targetMHz = window_->typedTargetMHz();
    request.region = bandplan::regionFromNumber(parts_.settings.bandPlanRegion());
    window_->clear();
    window_->setRunning(true);
    showWindow();
    parts_.controls.setRangeAndStepEnabled(false);
    parts_.engine.run(request);
    if (parts_.analyser.quitting())
        return;
    parts_.controls.setRangeAndStepEnabled(true);
    window_->setRunning(false);
}
