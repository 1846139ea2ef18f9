#pragma once

#include "link/failurereporter.h"
#include "link/protocol/analyserlink.h"

#include <QByteArrayList>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

// A link whose replies come from a function of the command; nothing means silence. A reply
// arrives at the next wait, as on a real line, or `replyDelayMs` after its command on the link's
// clock. The link's clock runs with real time, and a silent wait moves it on by the whole of its
// time at once (up to a reply's arrival), so a timeout costs no real time; a test's event waiter
// can move it on as well, so that a pause costs none either. deliver() puts bytes straight into
// the receive buffer (a late reply).
class ScriptedLink final : public AnalyserLink {
  public:
    using Responder =
        std::function<std::optional<QByteArray>(const QByteArray& command, int index)>;

    explicit ScriptedLink(Responder responder) : responder_(std::move(responder)) {}

    bool isOpen() const override { return !failed; }
    bool write(const QByteArray& bytes) override {
        if (failed)
            return false;
        commands.append(bytes);
        if (auto reply = responder_(bytes, static_cast<int>(commands.size()) - 1)) {
            incoming_ += *reply;
            arrivesAtMs_ = clockMs() + replyDelayMs;
        }
        return true;
    }
    QByteArray takeAvailable() override {
        QByteArray out = buffer_;
        buffer_.clear();
        return out;
    }
    WaitResult waitForMore(int msecs) override {
        if (failed)
            return WaitResult::Failed;
        const std::int64_t untilArrivalMs = arrivesAtMs_ - clockMs();
        if (incoming_.isEmpty() || untilArrivalMs > msecs) {
            clockMs_ += msecs;
            return WaitResult::TimedOut;
        }
        clockMs_ += std::max<std::int64_t>(untilArrivalMs, 0);
        buffer_ += incoming_;
        incoming_.clear();
        return WaitResult::MoreArrived;
    }
    void deliver(const QByteArray& bytes) { buffer_ += bytes; }
    QString failureText() const override { return failed ? QStringLiteral("gone") : QString(); }
    std::int64_t clockMs() const override { return AnalyserLink::clockMs() + clockMs_; }
    // Moves the link's clock on, as time passing between waits would.
    void advanceClock(std::int64_t msecs) { clockMs_ += msecs; }

    QByteArrayList commands;
    bool failed = false;
    std::int64_t replyDelayMs = 0;

  private:
    Responder responder_;
    QByteArray incoming_;
    QByteArray buffer_;
    std::int64_t arrivesAtMs_ = 0;
    std::int64_t clockMs_ = 0; // ahead of real time by this much
};

// Keeps what the program reported instead of showing it.
class RecordingReporter final : public FailureReporter {
  public:
    void beep() override { ++beeps; }
    void showMessage(const QString& text) override {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    }
    int beeps = 0;
    QStringList messages;
    std::function<void(const QString&)> onMessage;
};

// A reply with the given forward and reverse readings.
inline QByteArray replyFor(int forward, int reverse) {
    return QByteArray::number(forward, 16).toUpper().rightJustified(4, '0') +
           QByteArray::number(reverse, 16).toUpper().rightJustified(4, '0');
}
