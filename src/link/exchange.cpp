#include "exchange.h"

#include "replywait.h"

ExchangeOutcome AnalyserExchange::send(double frequencyKHz) {
    ExchangeOutcome outcome;
    outcome.frequencyKHz = frequencyKHz;
    if (quitting_) {
        outcome.kind = ExchangeOutcome::Kind::PortLost;
        return outcome;
    }
    const auto word = protocol::FrequencyWord(frequencyKHz);
    if (!word) {
        outcome.kind = ExchangeOutcome::Kind::RefusedFrequency;
        return outcome;
    }
    const QString text = protocol::WordText(*word);
    if (!link_.isOpen() || !link_.write(text.toLatin1())) {
        outcome.kind = ExchangeOutcome::Kind::PortLost;
        outcome.failure = link_.failureText();
        return outcome;
    }
    outcome.sent = text;
    return outcome;
}

ExchangeOutcome AnalyserExchange::receive(int limitMs) {
    ExchangeOutcome outcome;
    QByteArray reply;
    const ReplyWaitEnd end = waitForReply(link_, reply, protocol::ReplyLength, limitMs);
    outcome.reply = QString::fromLatin1(reply);
    switch (end) {
    case ReplyWaitEnd::Complete:
        break;
    case ReplyWaitEnd::TimedOut:
        outcome.kind = ExchangeOutcome::Kind::TimedOut;
        return outcome;
    case ReplyWaitEnd::Failed:
        outcome.kind = ExchangeOutcome::Kind::PortLost;
        outcome.failure = link_.failureText();
        return outcome;
    }
    outcome.reading = protocol::DecodeReply(outcome.reply, &outcome.failure);
    if (!outcome.reading)
        outcome.kind = ExchangeOutcome::Kind::InvalidReply;
    return outcome;
}

ExchangeOutcome AnalyserExchange::exchange(double frequencyKHz, int limitMs) {
    ExchangeOutcome sent = send(frequencyKHz);
    if (!sent.ok())
        return sent;
    ExchangeOutcome received = receive(limitMs);
    received.frequencyKHz = frequencyKHz;
    received.sent = sent.sent;
    return received;
}
