#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` so that either the complete new file is in place or whatever was
// there before is left byte for byte as it was. Returns an empty text on success, otherwise why
// the file could not be written.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);
