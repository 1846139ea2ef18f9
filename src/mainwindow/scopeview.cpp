#include "mainwindow/scopeview.h"

#include "mainwindow/scopepanel.h"
#include "numbertext/textformat.h"
#include "sweep/markerset.h"
#include "sweep/sweepengine.h"
#include "ui/drawing/twips.h"

#include <QLabel>

ScopeView::ScopeView(ScopePanel& scope, SweepDocument& document, SweepEngine& engine,
                     QObject* parent)
    : QObject(parent), scope_(scope), document_(document) {
    connect(&engine, &SweepEngine::passStarted, this, [this] {
        // The heading no longer names the file whose sweep this pass replaced.
        const bool named = headingNamesFile_;
        drawGraticule(false);
        if (named && !headingNamesFile_)
            scope_.heading()->setText(heading_);
    });
    // Every point the pass left in the document is on the scope, the fine points merged in too.
    connect(&engine, &SweepEngine::passEnded, this, [this] {
        shown_ = static_cast<int>(document_.points().size());
        // Fit follows the pass's lowest SWR.
        if (scope_.drawn() && tuning() != scope_.geometry().tuning())
            redraw();
    });
    connect(&engine, &SweepEngine::pointMeasured, this, [this](const PointDetails& point) {
        const double value = scope_.geometry().yOfSwr(point.swr);
        scope_.plotPoint(static_cast<float>(point.frequencyMHz), static_cast<float>(value),
                         scope_.geometry().pointRadius());
        shown_ = static_cast<int>(document_.points().size());
    });
    // The markers' marks are brought up to date before the dips are marked over the points.
    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & (SweepDocument::Change::Markers | SweepDocument::Change::Points |
                    SweepDocument::Change::Dips))
            refreshMarks();
        if (what == SweepDocument::Change::Markers)
            redraw();
    });
}

void ScopeView::drawGraticule(bool showHeading) {
    zoomed_.reset();
    drawViewGraticule();
    heading_ = scope_.geometry().heading();
    headingNamesFile_ = !document_.fileName().isEmpty();
    if (headingNamesFile_)
        heading_ += QStringLiteral(" — ") + document_.fileName();
    if (showHeading)
        scope_.heading()->setText(heading_);
}

void ScopeView::setReport(const QString& text) {
    scope_.heading()->setText(text);
}

void ScopeView::drawViewGraticule() {
    const SweepDocument::Setup& setup = document_.setup();
    const double start = zoomed_ ? zoomed_->startMHz : textformat::readNumber(setup.startText);
    const double end = zoomed_ ? zoomed_->endMHz : textformat::readNumber(setup.endText);
    const ScopeGeometry geometry(start, end, setup.linear, formWidth_ * TwipsPerPixel, tuning());
    emit rangeDrawn(geometry.startMHz(), geometry.endMHz());
    scope_.setZoomed(zoomed_.has_value());
    scope_.draw(geometry);
    shown_ = 0;
}

void ScopeView::replot(int points) {
    scope_.plotPoints(document_.table(), points, scope_.geometry().pointRadius());
    shown_ = points;
}

void ScopeView::plotDocument() {
    shown_ =
        scope_.plotPoints(document_.table(), SweepData::Columns, scope_.geometry().pointRadius());
    scope_.markDips();
}

void ScopeView::redraw() {
    if (!scope_.drawn())
        return;
    const int shown = shown_;
    drawViewGraticule();
    replot(shown);
    scope_.markDips();
}

void ScopeView::showDisplayChange() {
    // The mode's own scale comes back with it.
    scale_ = swrscale::Choice::DisplayMode;
    const int shown = shown_;
    drawGraticule(true);
    replot(shown);
    scope_.markDips();
}

void ScopeView::zoom(double pointerMHz, double notches) {
    const SweepDocument::Setup& setup = document_.setup();
    const scopezoom::Span whole{textformat::readNumber(setup.startText),
                                textformat::readNumber(setup.endText)};
    const scopezoom::Span zoomed =
        scopezoom::wheel(zoomed_.value_or(whole), whole, pointerMHz, notches);
    if (zoomed == whole)
        zoomed_.reset();
    else
        zoomed_ = zoomed;
    redraw();
}

bool ScopeView::showWholeRange() {
    if (!zoomed_)
        return false;
    zoomed_.reset();
    redraw();
    return true;
}

std::optional<swrscale::Tuning> ScopeView::tuning() const {
    return swrscale::tuning(swrscale::resolved(scale_, swrscale::lowestSwr(document_.points())));
}

void ScopeView::refreshMarks() {
    const MarkerSet& markers = document_.markers();
    const auto& points = document_.points();
    std::vector<MarkerMark> marks;
    for (const Marker& marker : markers.markers()) {
        // Only where its point has been measured again so far.
        if (const auto index = MarkerSet::measuredPointOf(points, marker))
            marks.push_back({marker.number, marker.frequencyMHz, document_.plottedValue(*index),
                             markers.selected() == marker.number});
    }
    scope_.decorations().markers = marks;
}
