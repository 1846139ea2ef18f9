#include "mainwindow/readoutline.h"

#include "sweep/pointreadout.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"

ReadoutLine::ReadoutLine(QWidget* parent, const SweepDocument& document, const SweepEngine& engine)
    : QLabel(parent), document_(document) {
    connect(&engine, &SweepEngine::progressed, this, [this](const QString& text) {
        progress_ = text;
        refresh();
    });
    connect(&document_, &SweepDocument::changed, this, [this](SweepDocument::Changes what) {
        if (what & SweepDocument::Change::Note)
            refresh();
    });
}

void ReadoutLine::setConnectionNotice(const QString& text) {
    connectionNotice_ = text;
    refresh();
}

void ReadoutLine::pointerAt(std::optional<double> frequencyMHz, int pointsShown) {
    pointerMHz_ = frequencyMHz;
    pointsShown_ = pointsShown;
    refresh();
}

void ReadoutLine::refresh() {
    if (!pointerMHz_) {
        setText(!progress_.isEmpty()          ? progress_
                : !document_.note().isEmpty() ? document_.note()
                                              : connectionNotice_);
        return;
    }
    const auto& points = document_.points();
    const auto nearest =
        pointsShown_ > 0 ? pointreadout::nearest(points, *pointerMHz_) : std::nullopt;
    setText(nearest ? pointreadout::text(points[*nearest])
                    : pointreadout::frequencyText(*pointerMHz_));
}
