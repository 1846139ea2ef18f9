#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Both bridge readings of one reply and the SWR they give.
struct Reading {
    double forwardMillivolts = 0;
    double reverseMillivolts = 0;
    double swr = 100;
};

// What passes between the program and the analyser: 8 upper-case hexadecimal digits of the
// frequency word out, 8 hexadecimal characters back (forward reading, then reverse), at
// 38400 baud with no terminators.
namespace protocol {

// Units of the frequency word per hertz of the synthesiser.
constexpr double WordUnitsPerHertz = 23.86093;
constexpr int CommandLength = 8;
constexpr int ReplyLength = 8;
// A wait for a reply gives up a little over this long after it began.
constexpr int ReplyWaitMs = 1000;
constexpr int BaudRate = 38400;
// One start bit, eight data bits, one stop bit.
constexpr std::int64_t CharacterNs = 10'000'000'000LL / BaudRate;
// A reading N stands for floor(5000 x N / 1024) millivolts.
constexpr double FullScaleMillivolts = 5000;
constexpr double ReadingSteps = 1024;

// The frequency word for `frequencyKHz`, or nothing when it does not fit a signed 32-bit integer.
std::optional<std::int32_t> frequencyWord(double frequencyKHz);
// The eight digits of a word; a negative word as its 32-bit two's complement.
QString wordText(std::int32_t word);
// The frequency in MHz that a received word tunes to.
double FrequencyMHzOfWord(std::uint32_t word);
// The frequency in MHz the analyser is tuned to when asked for `frequencyMHz`: that of the word
// sent for it; the frequency itself where no word can be formed.
double tunedMHz(double frequencyMHz);

// A reading text of hexadecimal digits in millivolts; nothing when a character is not a
// hexadecimal digit.
std::optional<double> hexToMillivolts(QStringView text);
QString invalidHexMessage(QStringView text);
// Decodes a full reply; `invalidText` receives the reading text that is not hexadecimal.
std::optional<Reading> decodeReply(QStringView reply, QString* invalidText = nullptr);
// 100 where forward and reverse are equal.
double computeSwr(double forwardMillivolts, double reverseMillivolts);

} // namespace protocol
