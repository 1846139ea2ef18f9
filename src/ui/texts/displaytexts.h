#pragma once

#include <QString>

// The texts that several windows show alike: the titles, and readings as the program writes them.
namespace display {

// The title of the message boxes that name none of their own.
inline constexpr char16_t MessageTitle[] = u"Quendral";
// The stem of every window title but the main window's, and the title of the file messages.
inline constexpr char16_t ProgramTitle[] = u"Tovrask Quendral";
inline constexpr char16_t MainWindowTitle[] =
    u"Tovrask Sweep mode Quendral - Revision 1.2 March 2013";

// "Tovrask Quendral" followed by `suffix`.
QString programTitle(const QString& suffix);

// SWRs from this one up are shown as ">100".
inline constexpr double SwrShownBelow = 100;

// A reading right-aligned in six characters, then " mV".
QString millivoltText(double millivolts);
// An SWR with one decimal and no leading blanks ("1.5", "12.3"), or ">100".
QString swrText(double swr);

// The program's version, as built ("1.2.0").
QString programVersion();

// What the About box tells.
struct AboutFacts {
    QString version;
    QString qtVersion;
    QString port;             // the port in use, as the user would name it
    QString settingsLocation; // the settings file
    QString settingsProblem;  // why the settings are not kept; empty when they are
};
inline constexpr char16_t LicenceName[] = u"GNU General Public License, version 3 or later";
QString aboutText(const AboutFacts& facts);

} // namespace display
