#include "ui/texts/displaytexts.h"

// Apart from the other texts: only this file needs the version the build defines.
QString display::programVersion() {
    return QStringLiteral(QUENDRAL_VERSION);
}
