#include "link/replywait.h"

ReplyWaitEnd waitForReply(AnalyserLink& link, QByteArray& reply, int length, int limitMs) {
    const std::int64_t start = link.clockMs();
    reply.clear();
    if (!link.isOpen())
        return ReplyWaitEnd::Failed;
    for (;;) {
        reply += link.takeAvailable();
        // A reply already too long can never become the right one: one character more than the
        // length says so, and what keeps coming is not kept.
        if (reply.size() > length)
            reply.truncate(length + 1);
        if (reply.size() == length)
            return ReplyWaitEnd::Complete;
        const std::int64_t remaining = limitMs - (link.clockMs() - start);
        if (remaining < 0)
            return ReplyWaitEnd::TimedOut;
        // One millisecond past the limit, so that giving up comes "more than" the limit after
        // the start.
        if (link.waitForMore(static_cast<int>(remaining) + 1) == AnalyserLink::WaitResult::Failed)
            return ReplyWaitEnd::Failed;
    }
}

qsizetype countArrivals(AnalyserLink& link, int limitMs) {
    const std::int64_t start = link.clockMs();
    qsizetype count = 0;
    while (link.isOpen()) {
        count += link.takeAvailable().size();
        const std::int64_t remaining = limitMs - (link.clockMs() - start);
        if (remaining <= 0 ||
            link.waitForMore(static_cast<int>(remaining)) == AnalyserLink::WaitResult::Failed)
            break;
    }
    return count;
}
