#include "diagnostic/widgets/metergauge.h"

#include "ui/drawing/uicolours.h"

#include "diagnostic/meterface.h"
#include "ui/drawing/uifonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr double FrameWidth = 7;
constexpr double NeedleLength = 312;

QFont faceFont(double pixels, bool bold = false) {
    QFont font = sansFont(8, bold);
    font.setPixelSize(static_cast<int>(pixels));
    return font;
}

// Draws `text` centred on x, with its box from `top` down `height` pixels.
void centredText(QPainter& painter, double x, double top, double height, const QString& text) {
    painter.drawText(QRectF(x - 40, top, 80, height), Qt::AlignCenter, text);
}
} // namespace

MeterGauge::MeterGauge(QWidget* parent) : QWidget(parent) {}

void MeterGauge::setValue(int position) {
    position = std::clamp(position, meterface::MinPosition, meterface::MaxPosition);
    if (position == value_)
        return;
    value_ = position;
    update();
}

void MeterGauge::paintEvent(QPaintEvent*) {
    using namespace meterface;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Fit fit = fitInto(size());
    painter.translate(fit.origin);
    painter.scale(fit.scale, fit.scale);
    paintFace(painter);

    // The needle stays inside the frame at every position.
    const QRectF inside(FrameWidth, FrameWidth, Width - 2 * FrameWidth, Height - 2 * FrameWidth);
    painter.setClipRect(inside);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(needle(value_, NeedleLength));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(Pivot, 12, 12);
}

void MeterGauge::paintFace(QPainter& painter) const {
    using namespace meterface;
    painter.save();

    // Face and frame.
    painter.setPen(QPen(Qt::black, FrameWidth));
    painter.setBrush(uicolours::MeterFace);
    painter.drawRoundedRect(
        QRectF(FrameWidth / 2, FrameWidth / 2, Width - FrameWidth, Height - FrameWidth), 18, 18);

    painter.setPen(Qt::black);
    painter.setFont(faceFont(21, true));
    painter.drawText(TitleRect, Qt::AlignCenter, QStringLiteral("SWR METER"));

    const std::vector<Mark> marks = swrMarks(table_);
    const auto find = [&](MarkKind kind, double swr) {
        return std::find_if(marks.begin(), marks.end(),
                            [&](const Mark& m) { return m.kind == kind && m.swr == swr; });
    };
    const auto three = find(MarkKind::Long, 3);
    const auto set = find(MarkKind::Set, 70);

    // The red band from "3" to the end, under the line.
    if (three != marks.end() && set != marks.end()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(uicolours::MeterSetRed);
        painter.drawRect(QRectF(QPointF(three->foot.x(), ScaleY + ScaleThickness / 2),
                                QPointF(set->foot.x(), ScaleY + ScaleThickness / 2 + BandHeight)));
    }

    // The scale line from the first mark to the last.
    if (!marks.empty()) {
        painter.setPen(QPen(Qt::black, ScaleThickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(marks.front().foot.x(), ScaleY),
                         QPointF(marks.back().foot.x(), ScaleY));
    }

    for (const Mark& m : marks) {
        const QPointF foot = m.foot;
        switch (m.kind) {
        case MarkKind::Long:
            painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(foot.x(), ScaleY - 18), QPointF(foot.x(), ScaleY + 6));
            painter.setFont(faceFont(24, true));
            centredText(painter, foot.x(), ScaleY - 48, 28, m.above);
            painter.setFont(faceFont(17));
            centredText(painter, foot.x(), ScaleY + 16, 22, m.below);
            break;
        case MarkKind::Short:
            painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(foot.x(), ScaleY - 10), foot);
            break;
        case MarkKind::Set: {
            // Slanted along the needle, outward from the line.
            const QPointF tip = foot + needleDirection(m.position) * 22;
            painter.setPen(QPen(uicolours::MeterSetRed, 4, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(foot, tip);
            painter.setFont(faceFont(19, true));
            centredText(painter, tip.x() + 6, tip.y() - 26, 22, m.above);
            break;
        }
        }
    }

    // The reflected-power scale; the needle is not read against it.
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(PowerScaleLeft, PowerScaleY), QPointF(PowerScaleRight, PowerScaleY));
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    painter.setFont(faceFont(16));
    for (int i = 0; i < PowerScaleMarks; ++i) {
        const double x = powerMarkX(i);
        painter.drawLine(QPointF(x, PowerScaleY), QPointF(x, PowerScaleY + 10));
        if (i % 2 == 0)
            centredText(painter, x, PowerScaleY + 12, 22, QString::number(i));
    }
    painter.drawText(QRectF(PowerScaleLeft - 60, PowerScaleY - 12, 54, 20),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("F.S."));
    painter.setFont(faceFont(22, true));
    painter.drawText(PowerCaptionRect, Qt::AlignCenter, QStringLiteral("(%) REF POWER"));

    painter.restore();
}
