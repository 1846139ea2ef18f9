#include "feedline/feedlineoption.h"

#include "feedline/cabletable.h"

#include <QStringList>

#include <cmath>

namespace feedlineoption {

namespace {
// The longest line taken: a longer one is a typing slip.
constexpr double LongestMetres = 10000;

Parsed failure(const QString& error) {
    return {std::nullopt, error};
}

QString cableNames() {
    QStringList names;
    for (const cabletable::Cable& cable : cabletable::cables())
        names << cable.name;
    return names.join(QStringLiteral(", "));
}
} // namespace

Parsed parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0)
        return {Feedline{}, {}};
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return failure(QStringLiteral("--feedline takes none or KIND:LENGTH, as in RG-213:30m or "
                                      "RG-58:100ft; \"%1\" has no length.")
                           .arg(text));
    const QString kind = trimmed.left(colon).trimmed();
    QString length = trimmed.mid(colon + 1).trimmed().toLower();
    const cabletable::Cable* cable = cabletable::find(kind);
    if (!cable)
        return failure(QStringLiteral("--feedline: \"%1\" is not a cable of the table (%2).")
                           .arg(kind, cableNames()));
    Feedline feedline;
    feedline.kind = Feedline::Kind::Cable;
    feedline.cableName = cable->name;
    if (length.endsWith(QStringLiteral("ft"))) {
        feedline.unit = Feedline::LengthUnit::Feet;
        length.chop(2);
    } else if (length.endsWith(QLatin1Char('m'))) {
        feedline.unit = Feedline::LengthUnit::Metres;
        length.chop(1);
    } else {
        return failure(
            QStringLiteral("--feedline: the length \"%1\" needs its unit, m or ft, as in "
                           "30m or 100ft.")
                .arg(trimmed.mid(colon + 1)));
    }
    bool ok = false;
    feedline.length = length.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(feedline.length) || feedline.length <= 0 ||
        feedline.lengthMetres() > LongestMetres)
        return failure(
            QStringLiteral("--feedline: the length \"%1\" is not a length above 0 and up "
                           "to 10 km.")
                .arg(trimmed.mid(colon + 1)));
    return {feedline, {}};
}

} // namespace feedlineoption
