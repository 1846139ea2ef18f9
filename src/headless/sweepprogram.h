#pragma once

#include "headless/sweepoptions.h"

class AppSettings;

// The whole run of quendral-sweep once its command line is read: the analyser found (or the
// simulated one made), the sweeps measured and written, the log kept, the alarm judged. Returns
// the exit status. Needs a QCoreApplication; prints errors and progress on standard error.
int runSweepProgram(SweepOptions options, AppSettings& settings);
