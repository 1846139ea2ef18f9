#include "scope/scopegeometry.h"

#include "numbertext/textformat.h"

#include <cmath>

QPointF UserScale::toPixels(double x, double y, QSizeF size) const {
    return QPointF((x - left) / width() * size.width(), (y - top) / height() * size.height());
}

QPointF UserScale::toUser(QPointF pixel, QSizeF size) const {
    return QPointF(left + pixel.x() / size.width() * width(),
                   top + pixel.y() / size.height() * height());
}

ScopeGeometry::ScopeGeometry(double startMHz, double endMHz, bool linear, double windowWidthTwips)
    : start_(startMHz), end_(endMHz), linear_(linear) {
    const double span = end_ - start_;
    const double margin = span / 30;
    const double top = linear ? 11 : 2.1;
    const double bottom = linear ? 0.5 : -0.1;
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
    if (linear)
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
    return linear_ ? level.swr + 0.15 : level.y + std::abs(textHeight) / 2;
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
