#pragma once

// SIGINT and SIGTERM, caught for as long as this object lives: the handler only notes the signal,
// and the sweep asks after every point and while it waits. A second such signal ends the program
// at once, as the system's default does.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal caught, or 0.
    static int caught();
};
