#include "sim/simulatedlink.h"

#include <chrono>
#include <thread>

SimulatedLink::SimulatedLink(SimulatedAnalyser& analyser) : SimulatedLink(analyser, Options{}) {}

SimulatedLink::SimulatedLink(SimulatedAnalyser& analyser, Options options)
    : analyser_(analyser), options_(options) {
    clock_.start();
}

bool SimulatedLink::write(const QByteArray& bytes) {
    if (vanished_)
        return false;
    input_ += bytes;
    while (input_.size() >= protocol::CommandLength) {
        const QByteArray command = input_.left(protocol::CommandLength);
        input_.remove(0, protocol::CommandLength);
        commands_.append(command);
        if (options_.vanishAfter >= 0 && commands_.size() > options_.vanishAfter) {
            vanished_ = true;
            pending_.clear();
            return false;
        }
        const auto reply = analyser_.respond(command);
        if (!reply)
            continue;
        qint64 due = clock_.nsecsElapsed() + options_.extraReplyDelayMs * 1'000'000LL;
        if (options_.paced)
            due += (protocol::CommandLength + reply->size()) * CharacterNs;
        pending_.push_back({due, *reply});
    }
    return true;
}

QByteArray SimulatedLink::takeAvailable() {
    QByteArray out;
    const qint64 now = clock_.nsecsElapsed();
    while (!pending_.empty() && pending_.front().dueNs <= now) {
        out += pending_.front().bytes;
        pending_.pop_front();
    }
    return out;
}

AnalyserLink::WaitResult SimulatedLink::waitForMore(int msecs) {
    if (vanished_)
        return WaitResult::Failed;
    const qint64 now = clock_.nsecsElapsed();
    const qint64 deadline = now + msecs * 1'000'000LL;
    if (!pending_.empty() && pending_.front().dueNs <= deadline) {
        if (pending_.front().dueNs > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(pending_.front().dueNs - now));
        return WaitResult::MoreArrived;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - now));
    return WaitResult::TimedOut;
}
