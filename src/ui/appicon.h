#pragma once

#include <QIcon>
#include <QImage>

// One period of a bright green sine wave on grey, the icon of every window.
QIcon appIcon();

// The same icon painted at size x size pixels; needs no application object, so that the build
// can write the installed PNG icons with it.
QImage paintAppIcon(int size);
