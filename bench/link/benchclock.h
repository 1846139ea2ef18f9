#pragma once

#include <ctime>

// Wall-clock and process processor time, in milliseconds.
struct BenchClock {
    static double now(clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    void start() {
        wall0 = now(CLOCK_MONOTONIC);
        cpu0 = now(CLOCK_PROCESS_CPUTIME_ID);
    }
    double wallMs() const { return now(CLOCK_MONOTONIC) - wall0; }
    double cpuMs() const { return now(CLOCK_PROCESS_CPUTIME_ID) - cpu0; }

    double wall0 = 0;
    double cpu0 = 0;
};
