#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

// The one road to the analyser. The serial port, the in-process simulated analyser and test
// doubles all stand behind it.
class AnalyserLink {
  public:
    enum class WaitResult { MoreArrived, TimedOut, Failed };

    virtual ~AnalyserLink() = default;

    virtual bool isOpen() const = 0;
    // Writes the bytes in one write; false when the link has failed or is closed.
    virtual bool write(const QByteArray& bytes) = 0;
    // Everything received since the last take, possibly nothing.
    virtual QByteArray takeAvailable() = 0;
    // Throws away what came in while nobody waited for a reply (a reply that came too late, or a
    // device that sends unasked), so that the next wait reads only the answer to the command
    // about to be written. Returns how many characters went.
    virtual qsizetype dropStale() { return takeAvailable().size(); }
    // Blocks until more bytes arrive, the time runs out, or the link fails. Never processes
    // window events.
    virtual WaitResult waitForMore(int msecs) = 0;
    // What went wrong, after write() or waitForMore() reported a failure.
    virtual QString failureText() const = 0;
    // A monotonic clock in milliseconds, against which waits for a reply are measured. A test
    // double may run a clock of its own that moves on when one of its waits runs out.
    virtual std::int64_t clockMs() const {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};
