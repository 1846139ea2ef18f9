#include "sim/ptyserver.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Which of the pieces "12", "345", "678"... a reply character goes out in.
int pieceOf(qsizetype index) {
    return index < 2 ? 0 : index < 5 ? 1 : 2;
}

} // namespace

PtyServer::PtyServer(SimulatedAnalyser& analyser, Timing timing)
    : analyser_(analyser), timing_(timing) {}

PtyServer::~PtyServer() {
    removeLink();
    if (master_ >= 0)
        ::close(master_);
    if (terminal_ >= 0)
        ::close(terminal_);
}

bool PtyServer::fail(const QString& what) {
    error_ = what;
    return false;
}

bool PtyServer::open() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0)
        return fail(QStringLiteral("cannot create a pseudo-terminal: %1").arg(systemError()));
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        return fail(QStringLiteral("cannot unlock the pseudo-terminal: %1").arg(systemError()));
    const char* name = ptsname(master_);
    if (!name)
        return fail(QStringLiteral("cannot name the pseudo-terminal: %1").arg(systemError()));
    devicePath_ = QString::fromLocal8Bit(name);

    termios raw{};
    if (tcgetattr(master_, &raw) != 0)
        return fail(QStringLiteral("cannot read the line settings: %1").arg(systemError()));
    cfmakeraw(&raw);
    cfsetspeed(&raw, B38400);
    if (tcsetattr(master_, TCSANOW, &raw) != 0)
        return fail(QStringLiteral("cannot set the line settings: %1").arg(systemError()));

    terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(devicePath_, systemError()));
    return true;
}

bool PtyServer::makeLink(const QString& path) {
    const QByteArray target = devicePath_.toLocal8Bit();
    const QByteArray link = path.toLocal8Bit();
    const QFileInfo existing(path);
    if (existing.isSymLink()) {
        if (::unlink(link.constData()) != 0)
            return fail(QStringLiteral("cannot replace the link %1: %2").arg(path, systemError()));
    } else if (existing.exists()) {
        return fail(QStringLiteral("%1 exists and is not a symbolic link").arg(path));
    }
    if (::symlink(target.constData(), link.constData()) != 0)
        return fail(QStringLiteral("cannot make the link %1: %2").arg(path, systemError()));
    linkPath_ = path;
    return true;
}

void PtyServer::removeLink() {
    if (linkPath_.isEmpty())
        return;
    // Only our own link: another server may have taken the name since.
    const QByteArray link = linkPath_.toLocal8Bit();
    char target[4096] = {};
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    if (n > 0 && QString::fromLocal8Bit(target, n) == devicePath_)
        ::unlink(link.constData());
    linkPath_.clear();
}

bool PtyServer::setLog(const QString& path) {
    log_.setFileName(path);
    if (!log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return fail(QStringLiteral("cannot write the log %1: %2").arg(path, log_.errorString()));
    return true;
}

void PtyServer::take(const QByteArray& command, std::int64_t nowNs) {
    ++commands_;
    if (log_.isOpen()) {
        log_.write(command + '\n');
        log_.flush();
    }
    std::int64_t startNs = nowNs + std::int64_t(timing_.delayMs) * 1'000'000;
    // The command took 8 character times to arrive; the reply starts no sooner than that after.
    if (timing_.paced)
        startNs += protocol::CommandLength * CharacterNs;
    // One reply at a time, as the firmware works.
    startNs = std::max(startNs, busyUntilNs_);

    // A babbling device answers nothing once it has started.
    if (babbling_)
        return;
    if (timing_.vanishAfter >= 0 && commands_ > timing_.vanishAfter) {
        vanishing_ = true;
        outgoing_.push_back({startNs, {}});
        return;
    }
    const auto reply = analyser_.respond(command);
    if (!reply || reply->isEmpty())
        return;
    if (commands_ == timing_.lateAt)
        startNs += LateNs;
    schedule(*reply, startNs);
    if (timing_.babble) {
        babbling_ = true;
        babbleText_ = *reply;
        // A moment after the reply, so that the reply itself can be read as one.
        babbleNextNs_ = busyUntilNs_ + BabbleAfterNs;
    }
}

void PtyServer::topUpBabble(std::int64_t nowNs) {
    if (!babbling_)
        return;
    if (!timing_.paced) {
        // As fast as the line takes: keep a block waiting; writing it blocks when the line is full.
        if (outgoing_.empty())
            outgoing_.push_back({std::max(nowNs, babbleNextNs_), babbleText_.repeated(512)});
        return;
    }
    // One character a character time, a few milliseconds ahead.
    constexpr std::int64_t AheadNs = 20'000'000;
    while (outgoing_.empty() || babbleNextNs_ < nowNs + AheadNs) {
        const char c =
            babbleText_[static_cast<qsizetype>((babbleNextNs_ / CharacterNs) % babbleText_.size())];
        if (!outgoing_.empty() && outgoing_.back().dueNs <= nowNs)
            outgoing_.back().bytes += c;
        else
            outgoing_.push_back({babbleNextNs_, QByteArray(1, c)});
        babbleNextNs_ += CharacterNs;
    }
}

void PtyServer::schedule(const QByteArray& reply, std::int64_t startNs) {
    std::int64_t dueNs = startNs;
    for (qsizetype i = 0; i < reply.size(); ++i) {
        dueNs = startNs + (timing_.paced ? i * CharacterNs : 0) +
                (timing_.pieces ? pieceOf(i) * PieceGapNs : 0);
        if (!outgoing_.empty() && outgoing_.back().dueNs == dueNs &&
            !outgoing_.back().bytes.isEmpty())
            outgoing_.back().bytes += reply[i];
        else
            outgoing_.push_back({dueNs, QByteArray(1, reply[i])});
    }
    busyUntilNs_ = dueNs + (timing_.paced ? CharacterNs : 0);
}

bool PtyServer::readInput(std::int64_t nowNs) {
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            // Once the device is going, nothing more is answered.
            if (vanishing_)
                continue;
            input_.append(buffer, n);
            while (input_.size() >= protocol::CommandLength && !vanishing_) {
                take(input_.left(protocol::CommandLength), nowNs);
                input_.remove(0, protocol::CommandLength);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        return fail(n == 0
                        ? QStringLiteral("the pseudo-terminal closed")
                        : QStringLiteral("cannot read the pseudo-terminal: %1").arg(systemError()));
    }
}

bool PtyServer::writeDue(std::int64_t nowNs, bool& blocked) {
    blocked = false;
    while (!outgoing_.empty() && outgoing_.front().dueNs <= nowNs) {
        Outgoing& next = outgoing_.front();
        if (next.bytes.isEmpty()) {
            vanish();
            return true;
        }
        const ssize_t n =
            ::write(master_, next.bytes.constData(), static_cast<size_t>(next.bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            blocked = true; // the client is not reading; wait until the line has room
            return true;
        }
        if (n < 0)
            return fail(QStringLiteral("cannot write the pseudo-terminal: %1").arg(systemError()));
        next.bytes.remove(0, n);
        if (next.bytes.isEmpty())
            outgoing_.pop_front();
    }
    return true;
}

void PtyServer::vanish() {
    // Closing both sides hangs the line up for the client, as an unplugged adapter does.
    removeLink();
    ::close(master_);
    ::close(terminal_);
    master_ = -1;
    terminal_ = -1;
    outgoing_.clear();
    vanished_ = true;
}

bool PtyServer::run(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask) {
    while (!stop) {
        bool blocked = false;
        if (!writeDue(monotonicNs(), blocked))
            return false;
        if (vanished_)
            return true;
        // A babbling device always has more to send: some is queued before the wait is chosen.
        topUpBabble(monotonicNs());

        timespec timeout{};
        timespec* wait = nullptr;
        if (!outgoing_.empty() && !blocked) {
            const std::int64_t ns =
                std::max<std::int64_t>(outgoing_.front().dueNs - monotonicNs(), 0);
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            wait = &timeout;
        }
        pollfd pfd{master_, static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0};
        const int ready = ppoll(&pfd, 1, wait, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return fail(
                QStringLiteral("cannot wait on the pseudo-terminal: %1").arg(systemError()));
        }
        if (pfd.revents & POLLIN) {
            if (!readInput(monotonicNs()))
                return false;
        } else if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // Cannot happen while the terminal side is held open; never spin on it.
            return fail(QStringLiteral("the pseudo-terminal hung up"));
        }
    }
    return true;
}
