#include "sim/simulatedlink.h"

#include <algorithm>
#include <chrono>
#include <thread>

SimulatedLink::SimulatedLink(SimulatedAnalyser& analyser) : SimulatedLink(analyser, Options{}) {}

SimulatedLink::SimulatedLink(SimulatedAnalyser& analyser, Options options)
    : analyser_(analyser), options_(options) {
    clock_.start();
    if (options_.virtualClock)
        // The analyser takes a command once its last character is in.
        analyser_.setClock(
            [this] { return (virtualNs_ + protocol::CommandLength * CharacterNs) / 1e9; });
}

SimulatedLink::~SimulatedLink() {
    if (options_.virtualClock)
        analyser_.setClock({});
}

qint64 SimulatedLink::nowNs() const {
    return options_.virtualClock ? virtualNs_ : clock_.nsecsElapsed();
}

std::int64_t SimulatedLink::clockMs() const {
    if (options_.virtualClock)
        return virtualNs_ / 1'000'000;
    return AnalyserLink::clockMs();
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
        qint64 due = nowNs() + options_.extraReplyDelayMs * 1'000'000LL;
        if (options_.paced)
            due += (protocol::CommandLength + reply->size()) * CharacterNs;
        pending_.push_back({due, *reply});
    }
    return true;
}

QByteArray SimulatedLink::takeAvailable() {
    QByteArray out;
    const qint64 now = nowNs();
    while (!pending_.empty() && pending_.front().dueNs <= now) {
        out += pending_.front().bytes;
        pending_.pop_front();
    }
    return out;
}

AnalyserLink::WaitResult SimulatedLink::waitForMore(int msecs) {
    if (vanished_)
        return WaitResult::Failed;
    const qint64 now = nowNs();
    const qint64 deadline = now + msecs * 1'000'000LL;
    if (options_.virtualClock) {
        const bool arrives = !pending_.empty() && pending_.front().dueNs <= deadline;
        virtualNs_ = arrives ? std::max(now, pending_.front().dueNs) : deadline;
        return arrives ? WaitResult::MoreArrived : WaitResult::TimedOut;
    }
    if (!pending_.empty() && pending_.front().dueNs <= deadline) {
        if (pending_.front().dueNs > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(pending_.front().dueNs - now));
        return WaitResult::MoreArrived;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - now));
    return WaitResult::TimedOut;
}
