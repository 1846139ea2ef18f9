#include "sim/simulatedanalyser.h"

#include "link/protocol/protocol.h"

#include <algorithm>
#include <cmath>

SimulatedAnalyser::SimulatedAnalyser(AntennaModel model, bool noise, std::uint32_t seed)
    : model_(model), noise_(noise), state_(seed ? seed : 1) {}

double SimulatedAnalyser::frequencyMHzOfWord(std::uint32_t word) {
    return protocol::FrequencyMHzOfWord(word);
}

void SimulatedAnalyser::readingsFor(const AntennaModel& model, double frequencyMHz, int& forward,
                                    int& reverse) {
    // The source's level falls a little towards the top of the range, as real ones do.
    const double level = 820.0 - 2.0 * std::clamp(frequencyMHz, 0.0, 90.0);
    forward = static_cast<int>(std::lround(level));
    reverse = static_cast<int>(std::lround(level * model.reflection(frequencyMHz)));
}

int SimulatedAnalyser::noisy(int reading) {
    if (!noise_)
        return reading;
    state_ = state_ * 1664525u + 1013904223u;
    const int spread = 2 * noiseCounts_ + 1;
    const int delta =
        static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(spread)) - noiseCounts_;
    return std::clamp(reading + delta, 0, 1023);
}

std::optional<QByteArray> SimulatedAnalyser::respond(const QByteArray& command) {
    ++commands_;
    if (faults_.silent || (faults_.silentAfter >= 0 && commands_ > faults_.silentAfter))
        return std::nullopt;
    if (faults_.echo)
        return command;
    bool ok = false;
    const std::uint32_t word = command.toUInt(&ok, 16);
    const double frequencyMHz = ok ? frequencyMHzOfWord(word) : 0.0;
    int forward = 0;
    int reverse = 0;
    readingsFor(model_, frequencyMHz, forward, reverse);
    QByteArray reply = QByteArray::number(noisy(forward), 16).toUpper().rightJustified(4, '0') +
                       QByteArray::number(noisy(reverse), 16).toUpper().rightJustified(4, '0');
    if (faults_.badCharacter)
        reply[2] = 'G';
    if (faults_.replyLength < reply.size())
        reply.truncate(std::max(faults_.replyLength, 0));
    while (reply.size() < faults_.replyLength)
        reply += '0';
    return reply;
}
