#pragma once

#include "analyserlink.h"
#include "protocol.h"

#include <QString>

#include <optional>

// How one step of talking to the analyser ended, with the texts involved, for the caller to
// show as its window does.
struct ExchangeOutcome {
    enum class Kind {
        Done,             // the word went out, or a reply of the full length came back
        RefusedFrequency, // no word can be formed for the frequency; nothing was sent
        PortLost,         // the link has failed or is closed
        TimedOut,         // no full reply within the limit
        InvalidReply,     // a full reply with a character that is not hexadecimal
    };

    Kind kind = Kind::Done;
    double frequencyKHz = 0;
    // The word as written; empty when nothing was written.
    QString sent;
    // What came back, complete or not.
    QString reply;
    // The port's own reason when it was lost; the reading text that is not hexadecimal.
    QString failure;
    // The decoded reply, after a complete exchange.
    std::optional<Reading> reading;

    bool ok() const { return kind == Kind::Done; }
};

// Sends frequency words and collects replies over a link. Reports nothing: the outcome says what
// happened.
class AnalyserExchange {
  public:
    explicit AnalyserExchange(AnalyserLink& link) : link_(link) {}

    // Writes the word for `frequencyKHz`.
    ExchangeOutcome send(double frequencyKHz);
    // Waits up to a little over `limitMs` for a reply of the full length. Done means the length
    // was right; the reply is decoded when it can be, and is InvalidReply otherwise.
    ExchangeOutcome receive(int limitMs = protocol::ReplyWaitMs);
    // send, then receive when the word went out.
    ExchangeOutcome exchange(double frequencyKHz, int limitMs = protocol::ReplyWaitMs);

    // Set when the program begins to end: nothing more is sent.
    void setQuitting() { quitting_ = true; }
    bool quitting() const { return quitting_; }

  private:
    AnalyserLink& link_;
    bool quitting_ = false;
};
