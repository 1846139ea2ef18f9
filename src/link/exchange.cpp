#include "link/exchange.h"

#include "link/replywait.h"

ExchangeOutcome AnalyserExchange::send(double frequencyKHz) {
    ExchangeOutcome outcome;
    outcome.frequencyKHz = frequencyKHz;
    if (quitting_) {
        outcome.kind = ExchangeOutcome::Kind::Quitting;
        return outcome;
    }
    const auto word = protocol::frequencyWord(frequencyKHz);
    if (!word) {
        outcome.kind = ExchangeOutcome::Kind::RefusedFrequency;
        return outcome;
    }
    const QString text = protocol::wordText(*word);
    if (link_.isOpen() && !dropStale(outcome))
        return outcome;
    if (!link_.isOpen() || !link_.write(text.toLatin1())) {
        outcome.kind = ExchangeOutcome::Kind::PortLost;
        outcome.failure = link_.failureText();
        return outcome;
    }
    outcome.sent = text;
    return outcome;
}

bool AnalyserExchange::dropStale(ExchangeOutcome& outcome) {
    // Where something came unasked, the word goes out once the line has been quiet for a moment,
    // so that the rest of a late reply is not taken for the answer. A device that never falls
    // quiet is sending without end, and is told as a reply too long would be.
    const std::int64_t start = link_.clockMs();
    for (qsizetype dropped = link_.dropStale(); dropped > 0; dropped = link_.dropStale()) {
        outcome.staleCharacters += dropped;
        staleDropped_ += dropped;
        if (link_.clockMs() - start > QuietLimitMs) {
            outcome.kind = ExchangeOutcome::Kind::TimedOut;
            outcome.tooMuch = true;
            return false;
        }
        switch (link_.waitForMore(QuietMs)) {
        case AnalyserLink::WaitResult::TimedOut:
            return true;
        case AnalyserLink::WaitResult::Failed:
            outcome.kind = ExchangeOutcome::Kind::PortLost;
            outcome.failure = link_.failureText();
            return false;
        case AnalyserLink::WaitResult::MoreArrived:
            break;
        }
    }
    return true;
}

ExchangeOutcome AnalyserExchange::receive(int limitMs, int lateListenMs) {
    ExchangeOutcome outcome;
    QByteArray reply;
    const ReplyWaitEnd end = waitForReply(link_, reply, protocol::ReplyLength, limitMs);
    outcome.reply = QString::fromLatin1(reply);
    switch (end) {
    case ReplyWaitEnd::Complete:
        break;
    case ReplyWaitEnd::TimedOut:
        outcome.kind = ExchangeOutcome::Kind::TimedOut;
        outcome.tooMuch = reply.size() > protocol::ReplyLength;
        if (reply.isEmpty() && lateListenMs > 0)
            outcome.lateCharacters = countArrivals(link_, lateListenMs);
        return outcome;
    case ReplyWaitEnd::Failed:
        outcome.kind = ExchangeOutcome::Kind::PortLost;
        outcome.failure = link_.failureText();
        return outcome;
    }
    outcome.reading = protocol::decodeReply(outcome.reply, &outcome.failure);
    if (!outcome.reading)
        outcome.kind = ExchangeOutcome::Kind::InvalidReply;
    return outcome;
}

ExchangeOutcome AnalyserExchange::exchange(double frequencyKHz, int limitMs, int lateListenMs) {
    ExchangeOutcome sent = send(frequencyKHz);
    if (!sent.ok())
        return sent;
    ExchangeOutcome received = receive(limitMs, lateListenMs);
    received.frequencyKHz = frequencyKHz;
    received.sent = sent.sent;
    received.staleCharacters = sent.staleCharacters;
    return received;
}
