#pragma once

#include "tune/tuneupdate.h"

#include <QByteArray>
#include <QDateTime>

// An update of Tune as quendral-sweep --track writes it: one object of JSON on one line, ended by
// a newline, its keys always there and always in the same order; null for what the update does
// not know (the resonance while the dip is lost, the width where the dip does not reach 2:1).
// Frequencies in MHz with 6 decimals, kHz with 2, SWR with 3.
QByteArray trackLine(const TuneUpdate& update, const QDateTime& ended);
