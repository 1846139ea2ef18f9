#pragma once

#include <QIcon>

// One period of a bright green sine wave on grey, the icon of every window.
QIcon appIcon();
