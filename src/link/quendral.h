#pragma once

#include "analyserlink.h"
#include "failurereporter.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

// Both bridge readings of one reply and the SWR they give.
struct Reading {
    double forwardMillivolts = 0;
    double reverseMillivolts = 0;
    double swr = 100;
};

// The analyser module shared by every window: the exchange with the analyser, the reply wait and
// its PicTimeout flag, the port caption, and the small numeric helpers.
class Quendral {
  public:
    static constexpr double WordUnitsPerHertz = 23.86093;
    static constexpr int ReplyLength = 8;
    static constexpr int ReplyWaitMs = 1000;

    using EventPump = std::function<void()>;
    using EventWaiter = std::function<void(int msecs)>;

    Quendral(AnalyserLink& link, FailureReporter& reporter);

    AnalyserLink& link() { return link_; }
    FailureReporter& reporter() { return reporter_; }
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
    // One exchange as every user performs it: send, wait, decode. Returns nothing when the
    // exchange failed; the failure has then been reported and PicTimeout is true.
    std::optional<Reading> Exchange(double frequencyKHz, QString* sent = nullptr,
                                    QString* reply = nullptr);
    // Processes events at least once and returns when `msecs` have passed on a monotonic clock,
    // or at once when the application is quitting.
    void Pause(int msecs) const;

    // The frequency word, or nothing when it does not fit a signed 32-bit integer.
    static std::optional<std::int32_t> FrequencyWord(double frequencyKHz);
    static QString WordText(std::int32_t word);
    // A reading text of hexadecimal digits in millivolts; nothing when a character is not a
    // hexadecimal digit.
    static std::optional<double> HexToMillivolts(QStringView text);
    static QString InvalidHexMessage(QStringView text);
    // Decodes a full reply; `error` receives the invalid-hex message when it fails.
    static std::optional<Reading> DecodeReply(QStringView reply, QString* error = nullptr);
    static double ComputeSwr(double forwardMillivolts, double reverseMillivolts);
    static double Log10(double value);
    static QString PadFormat(double value, int width);

    // Set when the program begins to end: pauses return at once and nothing more is sent.
    void setQuitting() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    bool PicTimeout = false;
    QString PortCaption;

  private:
    void reportLinkFailure();

    AnalyserLink& link_;
    FailureReporter& reporter_;
    EventPump pump_;
    EventWaiter waiter_;
    bool quitting_ = false;
};
