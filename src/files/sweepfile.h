#pragma once

#include "sweepdata/sweepdata.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// Sweep files (*.swp): "SWEEP FILE", a settings line, then one fixed-column line per point,
// every line ended by CR LF.

// The display mode and the two range lists' texts as they stand in a file's settings line.
//
// A range of whole MHz is written as the lists show it, "LIN  1   30". A range typed with
// decimals is written in whole kHz, the start in columns 5 to 9 with zeros in front and the end
// from column 11 followed by " kHz": "LOG 14000 14350 kHz", "LIN 01810 2000 kHz". A reader that
// looks the two texts up among the lists' whole MHz entries finds neither and keeps its own range.
struct SweepFileSettings {
    bool linear = true;
    QString startText;       // as the start list shows it when saving (" 1", "14.35"); trimmed when
    QString endText;         // loaded ("1"), and in MHz for a range read from kHz ("14.35")
    bool typedRange = false; // loaded from the kHz form
};

// The whole file as it would be saved: points from column 0 up to the first frequency that is
// exactly 0, at most all 65001 columns.
QByteArray formatSweepFile(const SweepFileSettings& settings, const SweepData& data);

// Writes the file atomically: either the complete new file is in place, or whatever was there
// before is left byte for byte as it was. Returns an empty text on success, otherwise a text for
// the user saying that the file was not saved and why.
QString saveSweepFile(const QString& path, const SweepFileSettings& settings,
                      const SweepData& data);

// A loaded file: the settings line read back and a fresh table filled from column 0. Lines that
// read as frequency 0 are stored too; the data ends at SweepData::pointCount().
struct SweepFileContents {
    SweepFileSettings settings;
    SweepData data;
    // The file goes on past the table's last column; those lines were left out.
    bool moreThanTable = false;
};

struct LoadOutcome {
    enum class Kind {
        Loaded,
        InvalidFormat, // read, but not a sweep file: told plainly, as "Invalid sweep file format"
        Unreadable,    // missing, not a file, or failing to read: told with a warning
    };
    Kind kind = Kind::Unreadable;
    std::optional<SweepFileContents> contents; // set exactly when loading succeeded
    QString error;                             // the text to show the user when it did not
    // For a file that is not a sweep file: which file it is, and what in it is amiss.
    QString details;
};

// The text shown for a file whose first line is not "SWEEP FILE".
inline QString invalidSweepFileText() {
    return QStringLiteral("Invalid sweep file format");
}

// Reads a sweep file. On failure there are no contents and the caller keeps its table and
// settings. At most 65001 data lines are read, keeping no more than the first 29 characters of
// each, so any file is read in bounded memory and time; past those, only whether there are more
// is looked at. A path that is not a regular file is refused.
LoadOutcome loadSweepFile(const QString& path);
LoadOutcome parseSweepFile(QIODevice& device);
LoadOutcome parseSweepFile(const QByteArray& bytes);

// The name a save goes to: ".swp" is appended unless the name already ends in exactly ".swp".
QString withSwpExtension(const QString& path);

// The question asked before a save replaces an existing file.
QString overwriteQuestion(const QString& path);
