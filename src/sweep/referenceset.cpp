#include "sweep/referenceset.h"

#include <algorithm>

void ReferenceSet::add(const QString& name, const std::vector<PointDetails>& points) {
    Reference reference{name, Colours[0], {}};
    std::copy_if(points.begin(), points.end(), std::back_inserter(reference.points),
                 [](const PointDetails& p) { return p.usable; });
    if (static_cast<int>(references_.size()) == Most) {
        reference.colour = references_.front().colour;
        references_.erase(references_.begin());
    } else {
        for (const Rgb& colour : Colours)
            if (std::none_of(references_.begin(), references_.end(),
                             [&](const Reference& r) { return r.colour == colour; })) {
                reference.colour = colour;
                break;
            }
    }
    references_.push_back(std::move(reference));
}

QString keptSweepName(QTime kept) {
    return QStringLiteral("Sweep ") + kept.toString(QStringLiteral("HH:mm"));
}
