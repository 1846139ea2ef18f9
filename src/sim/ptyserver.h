#pragma once

#include "link/protocol/protocol.h"
#include "sim/simulatedanalyser.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstdint>
#include <deque>

// Serves a simulated analyser on a pseudo-terminal, as the real one answers on its serial line:
// nothing goes out before a command arrives, a command is eight characters, and each command
// gets at most one reply. The faults of timing are played out here (pacing at 38400 baud, an
// extra delay, a reply in pieces, one late reply, a device that disappears or one that never
// stops sending); the faults in the reply's bytes come from the analyser itself.
class PtyServer {
  public:
    struct Timing {
        bool paced = false;
        int delayMs = 0;
        bool pieces = false;
        int lateAt = 0;       // the number of the command whose reply comes late; 0 for none
        int vanishAfter = -1; // answer this many commands, then disappear
        // After the first reply, send without end and answer nothing more: at the paced rate,
        // or as fast as the line takes the characters.
        bool babble = false;
    };
    static constexpr std::int64_t CharacterNs = protocol::CharacterNs;
    static constexpr std::int64_t PieceGapNs = 4'000'000;
    static constexpr std::int64_t LateNs = 1'200'000'000;
    static constexpr std::int64_t BabbleAfterNs = 100'000'000;

    PtyServer(SimulatedAnalyser& analyser, Timing timing);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal; the server keeps its terminal side open as well, so that a
    // client closing it between uses does not hang the line up.
    bool open();
    QString devicePath() const { return devicePath_; }
    // A symbolic link to the device, replacing an earlier link there; removed again when the
    // server ends or the device disappears.
    bool makeLink(const QString& path);
    // Every command received is written to this file, one a line.
    bool setLog(const QString& path);

    // Serves until `stop` is set by a signal (delivered only while waiting, with `waitMask`) or
    // the device has disappeared. False when the pseudo-terminal failed.
    bool run(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask);
    bool vanished() const { return vanished_; }
    QString errorText() const { return error_; }

  private:
    struct Outgoing {
        std::int64_t dueNs = 0;
        QByteArray bytes; // empty: the device disappears at this time
    };

    void take(const QByteArray& command, std::int64_t nowNs);
    void schedule(const QByteArray& reply, std::int64_t startNs);
    bool readInput(std::int64_t nowNs);
    bool writeDue(std::int64_t nowNs, bool& blocked);
    void topUpBabble(std::int64_t nowNs);
    void vanish();
    void removeLink();
    bool fail(const QString& what);

    SimulatedAnalyser& analyser_;
    Timing timing_;
    int master_ = -1;
    int terminal_ = -1;
    QString devicePath_;
    QString linkPath_;
    QFile log_;
    QByteArray input_;
    std::deque<Outgoing> outgoing_;
    std::int64_t busyUntilNs_ = 0;
    int commands_ = 0;
    bool babbling_ = false;
    std::int64_t babbleNextNs_ = 0;
    QByteArray babbleText_;
    bool vanishing_ = false;
    bool vanished_ = false;
    QString error_;
};
