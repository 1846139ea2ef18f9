#include "analysis/bandplan.h"

#include "sweepdata/rangeentry.h"

#include <algorithm>

namespace bandplan {

namespace {
// Edges from the regions' own band plans: IARU Region 1 HF band plan (effective 16 Oct 2020) and
// its VHF handbook for 6 m (50-52 MHz); IARU Region 2 MF/HF band plan (effective 1 Jan 2008) and
// VHF plan (50-54 MHz); IARU Region 3 band plan with the ITU Region 3 allocations (160 m
// 1800-2000 kHz, 80 m 3500-3900 kHz, 40 m 7000-7200 kHz, 6 m 50-54 MHz). 60 m is the WRC-15
// secondary allocation 5351.5-5366.5 kHz in all three.
const std::vector<Band> RegionOne = {
    {QStringLiteral("160m"), 1.810, 2.000},  {QStringLiteral("80m"), 3.500, 3.800},
    {QStringLiteral("60m"), 5.3515, 5.3665}, {QStringLiteral("40m"), 7.000, 7.200},
    {QStringLiteral("30m"), 10.100, 10.150}, {QStringLiteral("20m"), 14.000, 14.350},
    {QStringLiteral("17m"), 18.068, 18.168}, {QStringLiteral("15m"), 21.000, 21.450},
    {QStringLiteral("12m"), 24.890, 24.990}, {QStringLiteral("10m"), 28.000, 29.700},
    {QStringLiteral("6m"), 50.000, 52.000},
};
const std::vector<Band> RegionTwo = {
    {QStringLiteral("160m"), 1.800, 2.000},  {QStringLiteral("80m"), 3.500, 4.000},
    {QStringLiteral("60m"), 5.3515, 5.3665}, {QStringLiteral("40m"), 7.000, 7.300},
    {QStringLiteral("30m"), 10.100, 10.150}, {QStringLiteral("20m"), 14.000, 14.350},
    {QStringLiteral("17m"), 18.068, 18.168}, {QStringLiteral("15m"), 21.000, 21.450},
    {QStringLiteral("12m"), 24.890, 24.990}, {QStringLiteral("10m"), 28.000, 29.700},
    {QStringLiteral("6m"), 50.000, 54.000},
};
const std::vector<Band> RegionThree = {
    {QStringLiteral("160m"), 1.800, 2.000},  {QStringLiteral("80m"), 3.500, 3.900},
    {QStringLiteral("60m"), 5.3515, 5.3665}, {QStringLiteral("40m"), 7.000, 7.200},
    {QStringLiteral("30m"), 10.100, 10.150}, {QStringLiteral("20m"), 14.000, 14.350},
    {QStringLiteral("17m"), 18.068, 18.168}, {QStringLiteral("15m"), 21.000, 21.450},
    {QStringLiteral("12m"), 24.890, 24.990}, {QStringLiteral("10m"), 28.000, 29.700},
    {QStringLiteral("6m"), 50.000, 54.000},
};
} // namespace

const std::vector<Band>& bands(Region region) {
    switch (region) {
    case Region::Two:
        return RegionTwo;
    case Region::Three:
        return RegionThree;
    case Region::One:
        break;
    }
    return RegionOne;
}

std::vector<Band> bandsIn(Region region, double startMHz, double endMHz) {
    std::vector<Band> inside;
    for (const Band& band : bands(region))
        if (band.highMHz > startMHz && band.lowMHz < endMHz)
            inside.push_back(
                {band.name, std::max(band.lowMHz, startMHz), std::min(band.highMHz, endMHz)});
    return inside;
}

Region regionFromNumber(int number) {
    return number == 2 ? Region::Two : number == 3 ? Region::Three : Region::One;
}

std::pair<int, int> rangeKHz(const Band& band) {
    return rangeentry::holdingKHz(band.lowMHz, band.highMHz);
}

} // namespace bandplan
