#pragma once

#include "link/protocol/analyserlink.h"
#include "link/protocol/protocol.h"
#include "sim/simulatedanalyser.h"

#include <QByteArrayList>
#include <QElapsedTimer>

#include <deque>

// The simulated analyser in process, behind the same link interface as the serial port. With
// pacing on, every exchange takes the time it takes on the line at 38400 baud.
class SimulatedLink final : public AnalyserLink {
  public:
    struct Options {
        bool paced = false;
        int extraReplyDelayMs = 0;
        int vanishAfter = -1; // the device disappears after this many commands
        // Time runs on a clock of the link's own that a wait moves on instead of sleeping, and
        // the analyser's drift runs on it too: hours of tracking in moments, the same each run.
        bool virtualClock = false;
    };
    static constexpr qint64 CharacterNs = protocol::CharacterNs;

    explicit SimulatedLink(SimulatedAnalyser& analyser);
    SimulatedLink(SimulatedAnalyser& analyser, Options options);
    ~SimulatedLink() override;
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    bool isOpen() const override { return !vanished_; }
    bool write(const QByteArray& bytes) override;
    QByteArray takeAvailable() override;
    WaitResult waitForMore(int msecs) override;
    std::int64_t clockMs() const override;
    QString failureText() const override {
        return vanished_ ? QStringLiteral("the device has gone") : QString();
    }

    // Every command received, in order.
    const QByteArrayList& commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }

    // The link's time in nanoseconds: real since it was made, or the virtual clock's.
    qint64 nowNs() const;

  private:
    struct Pending {
        qint64 dueNs;
        QByteArray bytes;
    };

    SimulatedAnalyser& analyser_;
    Options options_;
    QElapsedTimer clock_;
    QByteArray input_;
    std::deque<Pending> pending_;
    QByteArrayList commands_;
    bool vanished_ = false;
    qint64 virtualNs_ = 0;
};
