#pragma once

#include "link/protocol/analyserlink.h"

#include <QByteArray>

enum class ReplyWaitEnd { Complete, TimedOut, Failed };

// Collects the analyser's reply: done when exactly `length` characters have been taken, given up
// when more than `limitMs` have passed on the link's clock. Blocks in the link's own wait between
// takes and never processes window events. `reply` keeps what was taken, at most one character
// more than `length`.
ReplyWaitEnd waitForReply(AnalyserLink& link, QByteArray& reply, int length, int limitMs);

// Listens for `limitMs` on the link's clock and returns how many characters came meanwhile; they
// are taken and not kept. Ends early only when the link fails, with what was counted until then.
qsizetype countArrivals(AnalyserLink& link, int limitMs);
