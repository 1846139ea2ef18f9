#pragma once

#include <QString>

#include <utility>
#include <vector>

// The amateur bands between 1.8 and 60 MHz, as the three IARU regions' band plans bound them.
namespace bandplan {

enum class Region { One = 1, Two = 2, Three = 3 };

struct Band {
    QString name; // "160m"
    double lowMHz;
    double highMHz;
};

// Every band of the region, lowest first.
const std::vector<Band>& bands(Region region);
// The bands that overlap the range from `startMHz` to `endMHz`, cut to it.
std::vector<Band> bandsIn(Region region, double startMHz, double endMHz);

// The range the Band menu, F7 and --band sweep a band over: its edges rounded outward to whole
// kHz. Start and end in kHz.
std::pair<int, int> rangeKHz(const Band& band);

// 1, 2 or 3 as the settings store it; anything else is Region 1.
Region regionFromNumber(int number);

} // namespace bandplan
