#include "scope/swrscale.h"

#include <array>
#include <utility>

namespace swrscale {

namespace {
constexpr double TwoToOne = 2;
constexpr std::array FixedTuning = {Choice::UpTo1_5, Choice::UpTo2, Choice::UpTo3, Choice::UpTo5};
const std::array<std::pair<Choice, const char16_t*>, 6> Keys = {{
    {Choice::DisplayMode, u"display"},
    {Choice::UpTo1_5, u"1.5"},
    {Choice::UpTo2, u"2"},
    {Choice::UpTo3, u"3"},
    {Choice::UpTo5, u"5"},
    {Choice::Fit, u"fit"},
}};
} // namespace

std::optional<Tuning> tuning(Choice choice) {
    switch (choice) {
    case Choice::UpTo1_5:
        return Tuning{1.5, 0.05, 2};
    case Choice::UpTo2:
        return Tuning{2, 0.1, 2};
    case Choice::UpTo3:
        return Tuning{3, 0.1, 5};
    case Choice::UpTo5:
        return Tuning{5, 0.5, 2};
    case Choice::DisplayMode:
    case Choice::Fit:
        break;
    }
    return std::nullopt;
}

Choice fit(std::optional<double> lowestSwr) {
    if (!lowestSwr)
        return Choice::UpTo5;
    for (Choice choice : FixedTuning) {
        const double top = tuning(choice)->top;
        if (*lowestSwr <= top && TwoToOne <= top)
            return choice;
    }
    return Choice::UpTo5;
}

std::optional<double> lowestSwr(const std::vector<PointDetails>& points) {
    std::optional<double> lowest;
    for (const PointDetails& point : points)
        if (point.usable && (!lowest || point.swr < *lowest))
            lowest = point.swr;
    return lowest;
}

Choice resolved(Choice choice, std::optional<double> lowestSwr) {
    return choice == Choice::Fit ? fit(lowestSwr) : choice;
}

QString key(Choice choice) {
    for (const auto& [c, text] : Keys)
        if (c == choice)
            return QString::fromUtf16(text);
    return QString::fromUtf16(Keys.front().second);
}

Choice fromKey(const QString& key) {
    for (const auto& [c, text] : Keys)
        if (key == QString::fromUtf16(text))
            return c;
    return Choice::DisplayMode;
}

} // namespace swrscale
