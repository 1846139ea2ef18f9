#include "headless/stopsignals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void noteSignal(int signal) {
    caughtSignal = signal;
}

constexpr int Stopping[] = {SIGINT, SIGTERM};
} // namespace

StopSignals::StopSignals() {
    caughtSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Waits on the line go on where they were; the second signal finds the default again.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int s : Stopping)
        sigaction(s, &action, nullptr);
    // A reader of standard output that goes away (| head) makes a failed write, told and counted
    // as a file not written, not the end of the program before its files are.
    std::signal(SIGPIPE, SIG_IGN);
}

StopSignals::~StopSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : Stopping)
        sigaction(s, &action, nullptr);
}

int StopSignals::caught() {
    return caughtSignal;
}
