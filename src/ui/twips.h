#pragma once

// Kept where the windows include it; it lives with what is drawn without widgets.
#include "ui/drawing/twips.h"
