#pragma once

#include "analysis/bandplan.h"
#include "headless/sweepoptions.h"

class HeadlessSweep;
class KeptFailure;
class ProgressLine;

// quendral-sweep --track: Tune follows the resonance of the range, found first by Find
// Resonances, and each update is a line of JSON on standard output, written out as soon as the
// update is done. Ends when a stop signal comes (the event pump stops `sweep`), after
// --for, when the analyser is lost or when standard output is gone; returns the exit status.
int runTrack(const SweepOptions& options, bandplan::Region region, HeadlessSweep& sweep,
             ProgressLine& progress, const KeptFailure& failure);
