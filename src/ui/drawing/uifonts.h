#pragma once

#include <QFont>

// The faces the windows are laid out for, with free faces where those are missing: "Courier New"
// falls back to Liberation Mono (same metrics); "MS Sans Serif" to a plain sans face.
QFont sansFont(double pointSize, bool bold = false);
QFont fixedFont(double pointSize, bool bold = false);
