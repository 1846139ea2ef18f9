#pragma once

#include "analyserlink.h"
#include "exchange.h"
#include "failurereporter.h"
#include "protocol.h"

#include <QString>

#include <functional>
#include <optional>

// The analyser module as the windows use it: the exchange with the analyser under the names the
// windows know, each failure told to the user through the reporter, the PicTimeout flag, the
// port caption, and the pauses that let window events run.
class Quendral {
  public:
    using EventPump = std::function<void()>;
    using EventWaiter = std::function<void(int msecs)>;

    Quendral(AnalyserLink& link, FailureReporter& reporter);

    // Runs pending window events once; the application installs the real pump.
    void setEventPump(EventPump pump) { pump_ = std::move(pump); }
    void processEventsOnce() const;
    // Runs window events as they come for up to `msecs`, sleeping while there are none.
    void setEventWaiter(EventWaiter waiter) { waiter_ = std::move(waiter); }

    // Writes the frequency word for `frequencyKHz`; `sent` receives the text as written. Returns
    // false, after reporting why, when the word cannot be formed or the link has failed.
    bool SendFrequency(double frequencyKHz, QString& sent);
    // Waits up to a little over one second for exactly eight characters. On failure (timeout or
    // a failed link) PicTimeout is true and the failure has been reported.
    QString ReadResponse();
    // One exchange as the sweep performs it: send, wait, decode. Returns nothing when the
    // exchange failed; the failure has then been reported and PicTimeout is true.
    std::optional<Reading> Exchange(double frequencyKHz, QString* sent = nullptr, QString* reply = nullptr);
    // Retunes the analyser with one exchange whose reply is waited for but not read. Returns
    // false, after reporting why, when either step failed; PicTimeout then says so.
    bool Retune(double frequencyKHz);
    // Waits for the reply to a word already sent and decodes it; reports what went wrong.
    ExchangeOutcome Receive();
    // One exchange that reports nothing, for a window that shows failures in its own way.
    ExchangeOutcome ExchangeQuietly(double frequencyKHz);
    // Processes events at least once and returns when `msecs` have passed on a monotonic clock, at
    // once when the application is quitting, or as soon as `endEarly`, asked whenever events have
    // run, says so.
    void Pause(int msecs, const std::function<bool()>& endEarly = {}) const;
    // How long the waiter runs at most before a pause that can end early asks again.
    static constexpr int PauseSliceMs = 20;

    // Characters that came in unasked between exchanges and were dropped, since the start.
    qint64 staleCharactersDropped() const { return exchange_.staleCharactersDropped(); }

    // Called once when an exchange finds the port gone (a device unplugged), not while ending.
    void setPortLostHandler(std::function<void()> handler) { portLostHandler_ = std::move(handler); }
    // True from the loss of the port until a port is found again.
    bool portLost() const { return portLost_; }
    // The link found the port gone between exchanges.
    void markPortLost();
    // False, after telling the user, while the port is lost: a sweep then leaves the one on
    // screen as it is instead of starting on a port that cannot answer.
    bool portReady();
    void portFoundAgain() { portLost_ = false; }

    // Set when the program begins to end: pauses return at once and nothing more is sent.
    void setQuitting() { exchange_.setQuitting(); }
    bool quitting() const { return exchange_.quitting(); }

    // True when the last wait for a reply gave up, or when the exchange could not begin.
    // Written only here.
    bool PicTimeout = false;
    QString PortCaption;

  private:
    // Tells the user what went wrong, as every window that reports by message box does: the
    // timeout with a beep, the refused frequency, the lost port, the reply that is not
    // hexadecimal. Nothing for a successful step, or once the program is ending.
    void report(const ExchangeOutcome& outcome);
    // Notes the loss of the port, whichever path the exchange took.
    void watchForLoss(const ExchangeOutcome& outcome);
    static QString refusedFrequencyMessage(double frequencyKHz);
    static QString portFailureMessage(const QString& why);
    static constexpr const char16_t* TimeoutMessage = u"Timeout on response from PIC";
    static constexpr const char16_t* OverlongMessage = u"The analyser sent more characters than one reply holds.";

    AnalyserExchange exchange_;
    FailureReporter& reporter_;
    EventPump pump_;
    EventWaiter waiter_;
    std::function<void()> portLostHandler_;
    bool portLost_ = false;
};
