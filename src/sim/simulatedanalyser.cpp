#include "sim/simulatedanalyser.h"

#include "link/protocol/protocol.h"

#include <algorithm>
#include <cmath>

SimulatedAnalyser::SimulatedAnalyser(AntennaModel model, bool noise, std::uint32_t seed)
    : model_(model), noise_(noise), state_(seed ? seed : 1) {
    ownClock_.start();
}

double SimulatedAnalyser::secondsNow() const {
    return clock_ ? clock_() : ownClock_.nsecsElapsed() / 1e9;
}

double SimulatedAnalyser::shiftMHzAt(double seconds) const {
    const double rate = std::abs(driftKHzPerSecond_);
    if (rate == 0)
        return 0;
    // A triangle wave (up to half the span, down to half below, back) averaged over the turn time,
    // which makes each turn a steady slowing and speeding up again: the difference of the
    // wave's integral, a quadratic in each quarter of the period, across the turn time.
    const double amplitude = DriftSpanKHz / 2;
    const double quarter = amplitude / rate;
    const double period = 4 * quarter;
    const auto integral = [&](double t) {
        double u = std::fmod(t, period);
        if (u < 0)
            u += period;
        if (u <= quarter)
            return rate * u * u / 2;
        if (u <= 3 * quarter) {
            const double d = u - quarter;
            return amplitude * quarter / 2 + amplitude * d - rate * d * d / 2;
        }
        const double d = u - 3 * quarter;
        return amplitude * quarter / 2 - amplitude * d + rate * d * d / 2;
    };
    const double turn = std::min(DriftTurnSeconds, quarter);
    const double shiftKHz = (integral(seconds + turn / 2) - integral(seconds - turn / 2)) / turn;
    return shiftKHz / 1000;
}

double SimulatedAnalyser::frequencyMHzOfWord(std::uint32_t word) {
    return protocol::FrequencyMHzOfWord(word);
}

void SimulatedAnalyser::readingsFor(const AntennaModel& model, double frequencyMHz, int& forward,
                                    int& reverse, double shiftMHz, double lineLossDbAt10MHz) {
    // The source's level falls a little towards the top of the range, as real ones do.
    const double level = 820.0 - 2.0 * std::clamp(frequencyMHz, 0.0, 90.0);
    forward = static_cast<int>(std::lround(level));
    const double lineLossDb = lineLossDbAt10MHz * std::sqrt(std::max(frequencyMHz, 0.0) / 10);
    const double throughLine = std::pow(10.0, -lineLossDb / 10);
    reverse = static_cast<int>(
        std::lround(level * model.reflection(frequencyMHz, shiftMHz) * throughLine));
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
    const double shiftMHz = driftKHzPerSecond_ != 0 ? shiftMHzAt(secondsNow()) : 0.0;
    readingsFor(model_, frequencyMHz, forward, reverse, shiftMHz, lineLossDbAt10MHz_);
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
