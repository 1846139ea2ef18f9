#pragma once

#include "link/exchange.h"
#include "link/failurereporter.h"
#include "link/protocol/analyserlink.h"
#include "link/protocol/protocol.h"

#include <QString>

#include <functional>
#include <optional>

// The analyser session as the windows use it: the exchange with the analyser, each failure told to
// the user through the reporter in one place, the port caption, and the pauses that let window
// events run.
class AnalyserSession {
  public:
    using EventPump = std::function<void()>;
    using EventWaiter = std::function<void(int msecs)>;

    AnalyserSession(AnalyserLink& link, FailureReporter& reporter);

    // Runs pending window events once; the application installs the real pump.
    void setEventPump(EventPump pump) { pump_ = std::move(pump); }
    void processEventsOnce() const;
    // Runs window events as they come for up to `msecs`, sleeping while there are none.
    void setEventWaiter(EventWaiter waiter) { waiter_ = std::move(waiter); }

    // Whether a failed exchange is told to the user at once, or left to the caller: to tell with
    // tell() once it has shown what it wants to show first, or to show in a way of its own.
    enum class Telling { AtOnce, ByCaller };

    // One exchange: the word for `frequencyKHz` written, the reply waited for (a little over one
    // second at most, in a tight loop that processes no events) and decoded. A failure is told
    // to the user unless `telling` is ByCaller.
    ExchangeOutcome exchange(double frequencyKHz, Telling telling = Telling::AtOnce);
    // Retunes the analyser with one exchange whose reading is not used, so that a reply whose
    // characters are not hexadecimal does not count against it. A failure is told.
    ExchangeOutcome retune(double frequencyKHz);
    // Tells the user what went wrong, as every window that reports by message box does: the
    // timeout with a beep, the refused frequency, the lost port, the reply that is not
    // hexadecimal. Nothing for a successful exchange, or once the program is ending.
    void tell(const ExchangeOutcome& outcome);

    // Processes events at least once and returns when `msecs` have passed on the link's clock, at
    // once when the application is quitting, or as soon as `endEarly`, asked whenever events have
    // run, says so.
    void pause(int msecs, const std::function<bool()>& endEarly = {}) const;
    // How long the waiter runs at most before a pause that can end early asks again.
    static constexpr int PauseSliceMs = 20;

    // The link's clock in milliseconds, against which waits and pauses are measured.
    std::int64_t clockMs() const { return exchange_.clockMs(); }

    // Characters that came in unasked between exchanges and were dropped, since the start.
    qint64 staleCharactersDropped() const { return exchange_.staleCharactersDropped(); }

    // Called once when an exchange finds the port gone (a device unplugged), not while ending.
    void setPortLostHandler(std::function<void()> handler) {
        portLostHandler_ = std::move(handler);
    }
    // True from the loss of the port until a port is found again.
    bool portLost() const { return portLost_; }
    // The link found the port gone between exchanges.
    void markPortLost();
    // False, after telling the user, while the port is lost: a sweep then leaves the one on
    // screen as it is instead of starting on a port that cannot answer.
    bool portReady();
    void portFoundAgain() { portLost_ = false; }
    // The program starts without an analyser: a port is "lost" until one is found.
    void startWithoutPort() { portLost_ = true; }
    // The way back to the analyser, told under every message about a lost or missing port.
    void setPortAdvice(const QString& advice) { portAdvice_ = advice; }
    const QString& portAdvice() const { return portAdvice_; }

    // Set when the program begins to end: pauses return at once and nothing more is sent.
    void setQuitting() { exchange_.setQuitting(); }
    bool quitting() const { return exchange_.quitting(); }

    // " - Port /dev/ttyUSB0 Active", or what stands for the port when it is lost; appended to the
    // titles of the windows that talk to the analyser.
    QString portCaption() const { return portCaption_; }
    void setPortCaption(const QString& caption) { portCaption_ = caption; }

  private:
    // Notes the loss of the port, whichever path the exchange took.
    void watchForLoss(const ExchangeOutcome& outcome);
    static QString refusedFrequencyMessage(double frequencyKHz);
    QString portFailureMessage(const QString& why) const;
    static constexpr const char16_t* TimeoutMessage = u"Timeout on response from PIC";
    static constexpr const char16_t* OverlongMessage =
        u"The analyser sent more characters than one reply holds.";

    AnalyserExchange exchange_;
    FailureReporter& reporter_;
    EventPump pump_;
    EventWaiter waiter_;
    std::function<void()> portLostHandler_;
    bool portLost_ = false;
    QString portCaption_;
    QString portAdvice_;
};
