#pragma once

#include "link/protocol/analyserlink.h"
#include "link/protocol/protocol.h"

#include <QString>

#include <optional>

// How one step of talking to the analyser ended, with the texts involved, for the caller to
// show as its window does.
struct ExchangeOutcome {
    enum class Kind {
        Done,             // the word went out, or a reply of the full length came back
        RefusedFrequency, // no word can be formed for the frequency; nothing was sent
        PortLost,         // the link has failed or is closed
        Quitting,         // the program is ending; nothing was sent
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
    // Characters that had come in unasked and were dropped before the word went out.
    qsizetype staleCharacters = 0;
    // TimedOut because the analyser sent more than a reply, not less.
    bool tooMuch = false;
    // Characters that came while the exchange listened on after a wait that heard nothing, when
    // it was asked to: a slow device, not a silent one.
    qsizetype lateCharacters = 0;

    bool ok() const { return kind == Kind::Done; }
};

// Sends frequency words and collects replies over a link. Reports nothing: the outcome says what
// happened.
class AnalyserExchange {
  public:
    explicit AnalyserExchange(AnalyserLink& link) : link_(link) {}

    // Drops what came in since the last wait, then writes the word for `frequencyKHz`: every
    // reply read afterwards answers this word, never one sent before it. A line that keeps
    // sending is TimedOut with a reply longer than a reply, and nothing is written.
    ExchangeOutcome send(double frequencyKHz);
    // Waits up to a little over `limitMs` for a reply of the full length. Done means the length
    // was right; the reply is decoded when it can be, and is InvalidReply otherwise. When not a
    // single character came, it listens `lateListenMs` longer and counts what comes then, which
    // is taken and not kept; the outcome stays TimedOut.
    ExchangeOutcome receive(int limitMs = protocol::ReplyWaitMs, int lateListenMs = 0);
    // send, then receive when the word went out.
    ExchangeOutcome exchange(double frequencyKHz, int limitMs = protocol::ReplyWaitMs,
                             int lateListenMs = 0);

    // Set when the program begins to end: nothing more is sent.
    void setQuitting() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    // The link's clock, against which waits and pauses are measured.
    std::int64_t clockMs() const { return link_.clockMs(); }

    // All the characters dropped unasked so far.
    qint64 staleCharactersDropped() const { return staleDropped_; }

    // How long the line must be quiet after characters came unasked before a word goes out, and
    // how long it may take to become so.
    // Longer than a USB adapter holds characters back before passing them on (16 ms by default).
    static constexpr int QuietMs = 40;
    static constexpr int QuietLimitMs = 300;

  private:
    // Drops what came unasked; false, with the outcome set, when the line would not fall quiet
    // or failed meanwhile.
    bool dropStale(ExchangeOutcome& outcome);

    AnalyserLink& link_;
    bool quitting_ = false;
    qint64 staleDropped_ = 0;
};
