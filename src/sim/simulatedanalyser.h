#pragma once

#include "sim/antennamodel.h"

#include <QByteArray>

#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <optional>

// What the analyser's firmware does with one command: turn the frequency word back into a
// frequency and answer with forward and reverse detector readings (0 to 1023) as eight
// upper-case hexadecimal characters. Faults that change the reply's bytes live here; faults of
// timing (pieces, late replies, pacing) belong to whoever serves it.
class SimulatedAnalyser {
  public:
    struct Faults {
        bool silent = false;
        int silentAfter = -1;      // answer this many commands, then fall silent
        int replyLength = 8;       // 7 or 9 to send a short or long reply
        bool badCharacter = false; // put a non-hexadecimal character into every reply
        bool echo = false;         // send the command back instead of readings
    };

    explicit SimulatedAnalyser(AntennaModel model = AntennaModel(), bool noise = false,
                               std::uint32_t seed = 1);

    void setFaults(const Faults& faults) { faults_ = faults; }
    // With noise, each reading is off by a whole number of counts up to this many either way (1
    // unless set).
    void setNoiseCounts(int counts) { noiseCounts_ = counts; }
    const Faults& faults() const { return faults_; }
    // Moves every resonance to and fro over DriftSpanKHz at this rate, as an antenna being
    // adjusted does: up from where it rests towards half the span above, down towards half below,
    // and so on, slowing to a stop and speeding up again within DriftTurnSeconds at each turn, as a
    // hand turning a capacitor does.
    void setDriftKHzPerSecond(double rate) { driftKHzPerSecond_ = rate; }
    double driftKHzPerSecond() const { return driftKHzPerSecond_; }
    static constexpr double DriftSpanKHz = 200;
    static constexpr double DriftTurnSeconds = 0.5;
    // How far the resonances have moved at `seconds`, in MHz.
    double shiftMHzAt(double seconds) const;
    // The analyser's time in seconds, on which the drift runs: its own steady clock from when it
    // was made, unless whoever serves it keeps a clock of its own.
    void setClock(std::function<double()> seconds) { clock_ = std::move(seconds); }
    double secondsNow() const;
    const AntennaModel& model() const { return model_; }
    // A line between the analyser and the load, of this one-way matched loss in dB at 10 MHz and
    // growing as the square root of the frequency (0, no line, unless set): the reflection comes
    // back through it twice, |Γ| at the analyser being |Γ| of the load times 10^(-L/10).
    void setLineLossDbAt10MHz(double lossDb) { lineLossDbAt10MHz_ = lossDb; }

    // The reply to one 8-character command; nothing when the analyser stays silent.
    std::optional<QByteArray> respond(const QByteArray& command);
    int commandsReceived() const { return commands_; }

    static double frequencyMHzOfWord(std::uint32_t word);
    // Detector readings for the load at `frequencyMHz`, its resonances moved by `shiftMHz`, seen
    // through a line of `lineLossDbAt10MHz`, before any noise.
    static void readingsFor(const AntennaModel& model, double frequencyMHz, int& forward,
                            int& reverse, double shiftMHz = 0, double lineLossDbAt10MHz = 0);

  private:
    int noisy(int reading);

    AntennaModel model_;
    bool noise_;
    int noiseCounts_ = 1;
    std::uint32_t state_;
    Faults faults_;
    int commands_ = 0;
    double driftKHzPerSecond_ = 0;
    double lineLossDbAt10MHz_ = 0;
    std::function<double()> clock_;
    QElapsedTimer ownClock_;
};
