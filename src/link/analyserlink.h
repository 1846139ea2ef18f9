#pragma once

#include <QByteArray>
#include <QString>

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
    // Blocks until more bytes arrive, the time runs out, or the link fails. Never processes
    // window events.
    virtual WaitResult waitForMore(int msecs) = 0;
    // What went wrong, after write() or waitForMore() reported a failure.
    virtual QString failureText() const = 0;
};
