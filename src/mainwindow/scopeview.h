#pragma once

#include "scope/scopezoom.h"
#include "scope/swrscale.h"
#include "sweep/sweepdocument.h"

#include <QObject>
#include <QString>

#include <optional>

class ScopePanel;
class SweepEngine;

// What the scope shows of the sweep document: the graticule of its range (or of the part zoomed
// into), the heading, the points as the engine tells them and as the document holds them, the
// markers and the dips. It listens to the engine and the document; the window asks it to draw
// afresh when the range or the display mode changes.
class ScopeView : public QObject {
    Q_OBJECT
  public:
    ScopeView(ScopePanel& scope, SweepDocument& document, SweepEngine& engine, QObject* parent);

    // The scale follows the design's width of the form, in pixels.
    void setFormWidth(int pixels) { formWidth_ = pixels; }
    // The whole range's graticule, the heading shown under it when asked; no points.
    void drawGraticule(bool showHeading);
    // The points the document holds, drawn over the graticule, and the dips marked.
    void plotDocument();
    // Everything drawn again: graticule (of the view), the points shown so far, the dips.
    void redraw();
    // The display mode changed: the graticule of its own scale and the points shown so far, in
    // the new values.
    void showDisplayChange();
    // The SWR scale chosen; the display mode's own unless a tuning scale is. Takes effect at the
    // next draw.
    void setSwrScale(swrscale::Choice choice) { scale_ = choice; }
    swrscale::Choice swrScale() const { return scale_; }
    // "Frequency sweep from 1 to 30 MHz", naming a loaded file after a dash.
    const QString& heading() const { return heading_; }
    // The line under the scope's heading: the report of a pass.
    void setReport(const QString& text);
    // The number of the document's points on the scope since the graticule was drawn.
    int shownPoints() const { return shown_; }

    // The scope's view: part of the range, zoomed into without a new sweep, or all of it.
    std::optional<scopezoom::Span> view() const { return zoomed_; }
    void zoom(double pointerMHz, double notches);
    // Back to the whole range; false when the view showed all of it already.
    bool showWholeRange();

  signals:
    // A graticule over this range is about to be drawn.
    void rangeDrawn(double startMHz, double endMHz);

  private:
    void drawViewGraticule();
    void replot(int points);
    void refreshMarks();
    // The tuning scale the choice comes to for the document's points, if one.
    std::optional<swrscale::Tuning> tuning() const;

    ScopePanel& scope_;
    SweepDocument& document_;
    int formWidth_ = 0;
    int shown_ = 0;
    QString heading_;
    bool headingNamesFile_ = false;
    std::optional<scopezoom::Span> zoomed_;
    swrscale::Choice scale_ = swrscale::Choice::DisplayMode;
};
