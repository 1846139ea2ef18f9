#include "feedline/feedlinesetup.h"

namespace feedlinesetup {

Feedline feedlineOf(const AppSettings::FeedlineSetup& setup) {
    Feedline feedline;
    feedline.kind = Feedline::Kind(int(setup.kind));
    feedline.cableName = setup.cable;
    feedline.length = setup.length;
    feedline.unit = setup.feet ? Feedline::LengthUnit::Feet : Feedline::LengthUnit::Metres;
    feedline.otherFirst = {setup.otherFirst.first, setup.otherFirst.second};
    feedline.otherSecond = {setup.otherSecond.first, setup.otherSecond.second};
    for (const auto& [frequencyMHz, lossDb] : setup.measured)
        feedline.measured.push_back({frequencyMHz, lossDb});
    return feedline;
}

AppSettings::FeedlineSetup setupOf(const Feedline& feedline) {
    AppSettings::FeedlineSetup setup;
    setup.kind = AppSettings::FeedlineSetup::Kind(int(feedline.kind));
    setup.cable = feedline.cableName;
    setup.length = feedline.length;
    setup.feet = feedline.unit == Feedline::LengthUnit::Feet;
    setup.otherFirst = {feedline.otherFirst.frequencyMHz, feedline.otherFirst.lossDb};
    setup.otherSecond = {feedline.otherSecond.frequencyMHz, feedline.otherSecond.lossDb};
    for (const LossPoint& point : feedline.measured)
        setup.measured.emplace_back(point.frequencyMHz, point.lossDb);
    return setup;
}

} // namespace feedlinesetup
