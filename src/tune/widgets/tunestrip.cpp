#include "tune/widgets/tunestrip.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TuneStrip::TuneStrip(const TuneHistory& history, QWidget* parent)
    : QWidget(parent), history_(history) {
    setMinimumHeight(90);
    setAccessibleName(QStringLiteral("The last minute of the resonance and its SWR"));
}

namespace {
// Draws one trace of the history into `area`, scaled to span `low` to `high`.
template <typename Value>
void trace(QPainter& painter, const QRectF& area, const std::deque<TuneHistory::Entry>& entries,
           double newest, double low, double high, Value value) {
    QPainterPath path;
    bool drawing = false;
    for (const TuneHistory::Entry& e : entries) {
        if (!e.following) {
            drawing = false;
            continue;
        }
        const double x =
            area.right() - (newest - e.seconds) / TuneHistory::KeptSeconds * area.width();
        const double y = area.bottom() - (value(e) - low) / (high - low) * area.height();
        if (drawing)
            path.lineTo(x, y);
        else
            path.moveTo(x, y);
        drawing = true;
    }
    painter.drawPath(path);
}
} // namespace

void TuneStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFont small = font();
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.000 MHz")) + 8;
    const QRectF all = QRectF(rect()).adjusted(labelWidth, 4, -4, -4);
    const QRectF top(all.left(), all.top(), all.width(), all.height() / 2 - 4);
    const QRectF bottom(all.left(), all.center().y() + 4, all.width(), all.height() / 2 - 4);
    painter.setPen(palette().mid().color());
    painter.drawRect(top);
    painter.drawRect(bottom);

    const auto& entries = history_.entries();
    const double newest = history_.latestSeconds();
    auto [lowMHz, highMHz] = history_.frequencySpan();
    // At least 10 kHz from top to bottom, so that noise of a few hundred hertz stays flat.
    const double middle = (lowMHz + highMHz) / 2;
    const double half = std::max((highMHz - lowMHz) / 2 * 1.1, 0.005);
    lowMHz = middle - half;
    highMHz = middle + half;
    auto [lowSwr, highSwr] = history_.swrSpan();
    lowSwr = 1;
    highSwr = std::max(highSwr * 1.1, 2.0);

    painter.setPen(palette().text().color());
    painter.setFont(small);
    if (highMHz > 0) {
        painter.drawText(QRectF(0, top.top(), labelWidth - 4, 20), Qt::AlignRight | Qt::AlignTop,
                         QString::number(highMHz, 'f', 3) + QStringLiteral(" MHz"));
        painter.drawText(QRectF(0, top.bottom() - 20, labelWidth - 4, 20),
                         Qt::AlignRight | Qt::AlignBottom,
                         QString::number(lowMHz, 'f', 3) + QStringLiteral(" MHz"));
    }
    painter.drawText(QRectF(0, bottom.top(), labelWidth - 4, 20), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("SWR ") + QString::number(highSwr, 'f', 1));
    painter.drawText(QRectF(0, bottom.bottom() - 20, labelWidth - 4, 20),
                     Qt::AlignRight | Qt::AlignBottom, QStringLiteral("SWR 1.0"));
    painter.drawText(all.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("-60 s"));

    painter.setClipRect(all);
    painter.setPen(QPen(QColor(0, 90, 200), 2));
    trace(painter, top, entries, newest, lowMHz, highMHz,
          [](const TuneHistory::Entry& e) { return e.resonanceMHz; });
    painter.setPen(QPen(QColor(200, 40, 40), 2));
    trace(painter, bottom, entries, newest, lowSwr, highSwr,
          [](const TuneHistory::Entry& e) { return e.swr; });
}
