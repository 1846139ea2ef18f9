#include "scope/scopegeometry.h"

#include "numbertext/textformat.h"
#include "sweepdata/sweepplan.h"

#include <algorithm>
#include <cmath>

QPointF UserScale::toPixels(double x, double y, QSizeF size) const {
    return QPointF((x - left) / width() * size.width(), (y - top) / height() * size.height());
}

QPointF UserScale::toUser(QPointF pixel, QSizeF size) const {
    return QPointF(left + pixel.x() / size.width() * width(),
                   top + pixel.y() / size.height() * height());
}

namespace {
// Room outside the grid of a tuning scale, in parts of its height: as the linear scale's half
// an SWR below 1 and one above 10 are of its nine.
constexpr double TuningRoomBelow = 0.5 / 9;
constexpr double TuningRoomAbove = 1.0 / 9;
constexpr double TwoToOne = 2;
} // namespace

ScopeGeometry::ScopeGeometry(double startMHz, double endMHz, bool linear, double windowWidthTwips,
                             std::optional<swrscale::Tuning> tuning)
    : start_(startMHz), end_(endMHz), linear_(linear), tuning_(tuning) {
    const double span = end_ - start_;
    const double margin = span / 30;
    double top = linear ? 11 : 2.1;
    double bottom = linear ? 0.5 : -0.1;
    if (tuning_) {
        const double height = tuning_->top - 1;
        top = tuning_->top + height * TuningRoomAbove;
        bottom = 1 - height * TuningRoomBelow;
    }
    plot_ = {start_ - margin, top, end_ + margin, bottom};
    swrStrip_ = {0, top, 27, bottom};
    freqStrip_ = {start_ - margin, 0, end_ + margin, 1000};
    ohmsStrip_ = {0, top, windowWidthTwips, bottom};

    static const double linearLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static const double logLevels[] = {1, 1.2, 1.5, 2, 3, 4, 6, 8, 10, 20, 30, 40, 60, 80, 100};
    auto add = [this](double s) {
        levels_.push_back(
            {s, linear_ ? s : textformat::log10(s), textformat::generalForm(s), rightLabel(s)});
    };
    if (tuning_) {
        const int lines = static_cast<int>(std::lround((tuning_->top - 1) / tuning_->lineStep));
        for (int i = 0; i <= lines; ++i) {
            // Rounded to the thousandth so that the labels read 1.1, not 1.1000000000000001.
            const double s = std::round((1 + i * tuning_->lineStep) * 1000) / 1000;
            const bool labelled = i % tuning_->labelEvery == 0;
            levels_.push_back({s, s, labelled ? textformat::generalForm(s) : QString(),
                               labelled ? rightLabel(s) : QString(), s == TwoToOne});
        }
    } else if (linear)
        for (double s : linearLevels)
            add(s);
    else
        for (double s : logLevels)
            add(s);

    for (int k = 0; k <= 10; ++k) {
        const double f = start_ + k * span / 10;
        frequencyLines_.push_back({f, textformat::generalForm(f)});
    }
}

double ScopeGeometry::labelTop(const ScopeLevel& level, double textHeight) const {
    return linear_ && !tuning_ ? level.swr + 0.15 : level.y + std::abs(textHeight) / 2;
}

double ScopeGeometry::gridBottom() const {
    return tuning_ || linear_ ? 1 : 0;
}

double ScopeGeometry::gridTop() const {
    if (tuning_)
        return tuning_->top;
    return linear_ ? 10 : 2;
}

double ScopeGeometry::yOfSwr(double swr) const {
    return tuning_ ? std::min(swr, tuning_->top) : sweepplan::plottedValue(swr, linear_);
}

double ScopeGeometry::yOfPlotted(double value) const {
    if (!tuning_)
        return value;
    return std::min(linear_ ? value : std::pow(10.0, value), tuning_->top);
}

QString ScopeGeometry::heading() const {
    return QStringLiteral("Frequency sweep from ") + textformat::generalForm(start_) +
           QStringLiteral(" to ") + textformat::generalForm(end_) + QStringLiteral(" MHz");
}

QString ScopeGeometry::rightLabel(double swr) {
    if (swr == 1)
        return QStringLiteral("50");
    return textformat::generalForm(50 * swr) + QStringLiteral(" / ") +
           textformat::formatPattern(50 / swr, u"0.0");
}
