#pragma once

#include "sweep/passcontrol.h"
#include "sweep/sweephost.h"
#include "sweepdata/sweepplan.h"

#include <vector>

class AnalyserSession;

// The sweep behind the Start button: pass after pass over the chosen range, each point measured,
// plotted and stored as it comes, the lowest SWR reported after each pass. It runs on the
// window's thread and lets window events run once after every point and during its pauses.
class SweepEngine {
  public:
    static constexpr int PauseBetweenPassesMs = 1000;

    SweepEngine(AnalyserSession& analyser, SweepHost& host)
        : analyser_(analyser), host_(host), passControl_(host) {}

    // Runs a whole sweep; returns when its last pass has ended or an exchange has failed. A Start
    // while a sweep or another command's pass runs is ignored.
    void start();
    bool running() const { return running_; }
    bool passRunning() const { return passRunning_; }
    // Ends the running pass before its next exchange, as a timeout would but without a message:
    // its points stay, the file entries come back, a repeating sweep ends, nothing more is sent.
    // In the pause between the passes of a repeating sweep it ends the sweep there.
    void stopNow();
    // The next pass starts a new table, once it has measured its first point: a pass that
    // measures nothing leaves the sweep on screen as it was.
    void requestFreshTable() { freshTablePending_ = true; }
    // Stop Now and the progress line, for every command that runs a pass over the analyser.
    PassControl& passControl() { return passControl_; }

    // One pass over `range` at `stepMHz`, as Start runs each: drawn, stored, reported. False when
    // an exchange failed, Stop Now was chosen or the program is ending. `measured`, when given,
    // receives what is known of each point measured, in order.
    bool runPass(const sweepplan::Range& range, double stepMHz, std::vector<PointDetails>* measured = nullptr);

  private:
    // Ends the table's data at `column`, after the last point of a pass that Stop Now ended.
    void endTableAt(int column);

    AnalyserSession& analyser_;
    SweepHost& host_;
    PassControl passControl_;
    // The table and the scope are taken over by the pass at its first point.
    void showPassFromHere();

    bool running_ = false;
    bool passRunning_ = false;
    bool freshTablePending_ = false;
    bool pausing_ = false;
    bool stopInPause_ = false;
};
