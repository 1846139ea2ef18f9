#pragma once

#include <QString>

// quendral --export-image PNG FILE: the sweep file drawn as File > Export Image draws the scope,
// with no window shown and no analyser, for programs without a display of their own; the heading
// names the range, not the file. What went
// wrong goes to standard error. 0 when the picture was written; 1 when the file could not be read
// or the picture not written.
int exportImageOfFile(const QString& sweepFile, const QString& pngPath);
