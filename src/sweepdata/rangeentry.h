#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// Frequencies typed into the start and end lists: MHz with at most three decimals, so every
// range edge is a whole number of kHz.
namespace rangeentry {

constexpr int TopKHz = 60000;
constexpr int HighestStartKHz = TopKHz - 1;

// The lowest end a range from `startKHz` may have: above the start, and above 30 kHz where the
// start is 0, since a sweep from 0 starts at 30 kHz.
int lowestEndKHz(int startKHz);

// A typed frequency in whole kHz, or the hint that says why it is refused.
struct Reading {
    std::optional<int> kHz;
    QString hint;
};
// "14.07", " 14.350 ", "7", ".5": digits with at most one point and three decimals, from 0 to
// 60 MHz. Anything else is refused with a hint.
Reading readTyped(QStringView text);
// The same reading, refused also where the edge cannot stand at that place of the range.
Reading readStart(QStringView text);
Reading readEnd(QStringView text, int startKHz);

// What a list shows for a frequency: the whole MHz entry as the lists write it (" 1", "30"), or
// the shortest MHz text of a typed one ("14.35").
QString listText(int kHz);
// True for a text the lists offer themselves: one or two digits, blanks around them.
bool isWholeEntry(QStringView text);
// The range that holds the frequencies `aMHz` and `bMHz` (either way round): rounded outward to
// whole kHz and kept inside 0 to 60 MHz, at least as wide as the lists allow. Start and end in kHz.
std::pair<int, int> holdingKHz(double aMHz, double bMHz);
// A list text in whole kHz, read as leniently as the lists read their values.
int kHzOf(QStringView text);

} // namespace rangeentry
