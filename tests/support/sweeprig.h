#pragma once

// What the sweep tests share: the analyser session on a scripted analyser, the frequency a
// command names, and readings that give chosen SWRs.
#include "link/analysersession.h"
#include "link/protocol/protocol.h"
#include "scriptedlink.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

namespace sweeprig {

// The frequency, in MHz, of a frequency word as written to the analyser.
inline double commandMHz(const QByteArray& command) {
    return static_cast<std::int32_t>(command.toUInt(nullptr, 16)) / protocol::WordUnitsPerHertz /
           1e6;
}

// The frequency word written for `mhz`.
inline QByteArray commandFor(double mhz) {
    return protocol::wordText(*protocol::frequencyWord(mhz * 1000)).toLatin1();
}

// Readings that give exactly the SWR named.
inline const QByteArray Swr1 = replyFor(205, 0);
inline const QByteArray Swr1_5 = replyFor(35, 7);
inline const QByteArray Swr2 = replyFor(18, 6);
inline const QByteArray Swr3 = replyFor(10, 5);
inline const QByteArray Swr10 = replyFor(88, 72);
inline const QByteArray Swr12_5 = replyFor(61, 52);
inline const QByteArray Swr150 = replyFor(835, 824);
inline const QByteArray NoSwr = replyFor(205, 205); // forward equals reverse: counts as 100
inline const QByteArray Swr1999 = replyFor(1024, 1023);

inline const QString Timeout = QStringLiteral("Timeout on response from PIC");

// Exchanges of one pass over 14 to 15 MHz in 100 kHz steps: the settling exchange and 11 points.
constexpr int ShortPass = 12;

// The analyser session on a scripted analyser that gives the same reading to every command until
// the test says otherwise. `reply` answers command number `index` (nothing is silence);
// `onEvents` is for the rig to run wherever window events would run in a sweep.
struct AnalyserRig {
    using Reply = std::function<std::optional<QByteArray>(const QByteArray& command, int index)>;

    explicit AnalyserRig(const QByteArray& everywhere)
        : reply([everywhere](const QByteArray&, int) {
              return std::optional<QByteArray>(everywhere);
          }) {}
    AnalyserRig(const AnalyserRig&) = delete;
    AnalyserRig& operator=(const AnalyserRig&) = delete;

    void events() const {
        if (onEvents)
            onEvents();
    }
    int commands() const { return static_cast<int>(link.commands.size()); }

    Reply reply;
    std::function<void()> onEvents;
    ScriptedLink link{
        [this](const QByteArray& command, int index) { return reply(command, index); }};
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
};

} // namespace sweeprig
