#include "mainwindow/sweepcommands.h"

#include "analysis/bandsweep.h"
#include "link/analysersession.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "mainwindow/unsavedquestion.h"
#include "numbertext/textformat.h"
#include "settings/appsettings.h"
#include "sweepdata/rangeentry.h"

#include <QLabel>
#include <QScopedValueRollback>

#include <tuple>

SweepCommands::SweepCommands(const Parts& parts, QObject* parent) : QObject(parent), parts_(parts) {
    connect(&parts_.engine, &SweepEngine::passStarted, this, [this] {
        passRange_ = std::pair(parts_.engine.request().startText, parts_.engine.request().endText);
    });
    connect(&parts_.engine, &SweepEngine::passEnded, this, &SweepCommands::showPassEnd);
}

bool SweepCommands::holdsRange() const {
    return parts_.engine.running() && parts_.engine.request().kind == SweepRequest::Kind::Bands;
}

SweepRequest SweepCommands::request(SweepRequest::Kind kind) const {
    const SweepControls& controls = parts_.controls;
    SweepRequest r;
    r.kind = kind;
    r.startText = controls.startText();
    r.endText = controls.endText();
    r.stepMHz = controls.stepMHz();
    r.averaging = parts_.settings.readingsPerPoint();
    r.repeat = kind == SweepRequest::Kind::Sweep && controls.repeatChecked();
    return r;
}

void SweepCommands::startSweep() {
    if (parts_.controls.commitTyped() && !parts_.engine.running())
        runSweep();
}

void SweepCommands::sweepRange(int startKHz, int endKHz) {
    if (!parts_.engine.running() && parts_.controls.setRange(startKHz, endKHz))
        runSweep();
}

void SweepCommands::runSweep() {
    passRange_.reset();
    parts_.engine.run(request(SweepRequest::Kind::Sweep));
    if (!parts_.analyser.quitting())
        setAsideIfRangeChanged();
}

void SweepCommands::findResonances() {
    if (parts_.engine.running() || !parts_.controls.commitTyped())
        return;
    if (!parts_.unsaved.mayReplace(QStringLiteral("find resonances")))
        return;
    passRange_.reset();
    const bool completed = parts_.engine.run(request(SweepRequest::Kind::Resonances));
    if (parts_.analyser.quitting())
        return;
    setAsideIfRangeChanged();
    // Drawn afresh from the document: every fine point, and the dips marked once, not over those
    // of the coarse pass.
    parts_.scopeView.redraw();
    // Ended normally, the search shows its dips in the analysis window, opened or refreshed.
    if (completed)
        emit analysisRequested();
}

void SweepCommands::bandReport() {
    if (parts_.engine.running())
        return;
    parts_.controls.discardTyped();
    const auto bands =
        bandsweep::chosenBands(bandplan::regionFromNumber(parts_.settings.bandPlanRegion()),
                               parts_.settings.bandReportBands());
    if (bands.empty() || !parts_.analyser.portReady() ||
        !parts_.unsaved.mayReplace(QStringLiteral("make a band report")))
        return;
    {
        const QScopedValueRollback asked(askedAlready_, true);
        const auto [start, end] = bandsweep::rangeKHz(bands);
        parts_.controls.setRange(start, end);
    }
    passRange_.reset();
    SweepRequest bandsRequest = request(SweepRequest::Kind::Bands);
    bandsRequest.bands = bandsweep::plan(bands);
    parts_.engine.run(bandsRequest);
    if (parts_.analyser.quitting())
        return;
    setAsideIfRangeChanged();
    parts_.scopeView.redraw();
    emit bandReportRequested();
}

void SweepCommands::showPassEnd(const PassEnd& end) {
    if (end.how != PassEnd::How::Completed)
        return;
    // The report names the lowest SWR where the analysis and Marker on Lowest SWR have it
    // (Analysis::lowestSwr), not the pass's first lowest reading.
    const sweepanalysis::Analysis& analysis = parts_.document.analysis();
    const QString& heading = parts_.scopeView.heading();
    if (end.kind == SweepRequest::Kind::Resonances) {
        parts_.scopeView.setReport(analysis.lowestSwr
                                       ? sweepplan::searchReportText(heading, *analysis.lowestSwr,
                                                                     analysis.lowestFrequencyMHz)
                                       : sweepplan::reportText(heading, 1000, 1000));
    } else if (analysis.lowestSwr) {
        parts_.scopeView.setReport(
            sweepplan::reportText(heading, *analysis.lowestSwr, analysis.lowestFrequencyMHz));
    } else if (end.kind == SweepRequest::Kind::Sweep) {
        parts_.scopeView.setReport(
            sweepplan::reportText(heading, end.lowestSwr, end.lowestFrequencyMHz));
    }
    parts_.passTime.setText(textformat::generalForm(static_cast<float>(end.seconds)));
}

void SweepCommands::keepSetup() {
    const SweepControls& controls = parts_.controls;
    const bool linear = controls.linearSelected();
    parts_.document.setSetup(
        {linear, controls.startText(), controls.endText(), controls.stepMHz()});
    parts_.settings.setSweepSetup(
        {std::pair(rangeentry::kHzOf(controls.startText()), rangeentry::kHzOf(controls.endText())),
         qRound(controls.stepMHz() * 1000), linear});
}

void SweepCommands::setAsideIfRangeChanged() {
    if (!passRange_)
        return;
    const auto [start, end] = *passRange_;
    passRange_.reset();
    if (rangeentry::kHzOf(start) == rangeentry::kHzOf(parts_.controls.startText()) &&
        rangeentry::kHzOf(end) == rangeentry::kHzOf(parts_.controls.endText()))
        return;
    setAside(start, end);
    parts_.scopeView.drawGraticule(true);
    parts_.scopeView.plotDocument();
}

void SweepCommands::setAside(const QString& previousStart, const QString& previousEnd) {
    history_.setAside(parts_.document, previousStart, previousEnd);
    const SweepControls& controls = parts_.controls;
    if (history_.bringBack(parts_.document, controls.startText(), controls.endText(),
                           controls.linearSelected())) {
        keepSetup();
        parts_.scopeView.plotDocument();
    }
}

void SweepCommands::showLoadedSetup() {
    // The lists follow the file; the points, already the file's, are drawn as they are.
    const SweepDocument::Setup setup = parts_.document.setup();
    bool startOffered = false;
    bool endOffered = false;
    {
        const QScopedValueRollback following(followingLoad_, true);
        parts_.controls.selectDisplayQuietly(setup.linear);
        if (setup.typedRange) {
            startOffered = endOffered = parts_.controls.setRange(rangeentry::kHzOf(setup.startText),
                                                                 rangeentry::kHzOf(setup.endText));
        } else {
            std::tie(startOffered, endOffered) =
                parts_.controls.selectTexts(setup.startText, setup.endText);
        }
    }
    keepSetup();
    parts_.scopeView.drawGraticule(true);
    parts_.scopeView.plotDocument();
    parts_.document.setNote(SweepFileCommands::loadNote(
        setup.startText, setup.endText, startOffered && endOffered, parts_.controls.startText(),
        parts_.controls.endText(), parts_.document.linesLeftOut()));
}

void SweepCommands::restoreSetup() {
    // The first graticule is drawn for it; a range the lists cannot take leaves theirs.
    const AppSettings::SweepSetup setup = parts_.settings.sweepSetup();
    if (setup.linear)
        parts_.controls.selectDisplayQuietly(*setup.linear);
    if (setup.stepKHz)
        parts_.controls.selectStepKHz(*setup.stepKHz);
    if (setup.rangeKHz)
        parts_.controls.setRange(setup.rangeKHz->first, setup.rangeKHz->second);
}

void SweepCommands::displayChanged() {
    // The points already measured or loaded are plotted in the new mode.
    parts_.document.setDisplay(parts_.controls.linearSelected());
    keepSetup();
    parts_.scopeView.showDisplayChange();
}

void SweepCommands::endSelectionChanged() {
    parts_.engine.stop();
    parts_.controls.showStopButton(false);
    // The heading names a loaded file only over its own range.
    if (!followingLoad_)
        parts_.document.forgetFileName();
    keepSetup();
    parts_.scopeView.drawGraticule(true);
    // A range chosen by the user leaves the loaded file behind, and what its note said.
    if (!followingLoad_ && !parts_.document.note().isEmpty())
        parts_.document.setNote(QString());
}
