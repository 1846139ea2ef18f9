#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFileInfo;
class QSettings;

// What the program remembers between runs, in the user's settings file: the folder last used by
// each kind of file dialog, where the main window was, the port the analyser last answered on,
// the band plan shown on the plot, and the sweep's set-up (range, step, display mode, averaging).
//
// The file is the user's to edit, and anything may be in it: every value is checked for its kind
// and size before use, and one that fails is taken as not there. A settings file that is not a
// regular file (a pipe, a folder) is neither read nor written, so that it cannot hold start-up;
// what is set is then kept for this run only.
class AppSettings {
  public:
    enum class FileKind { Sweep, Csv, Image };

    // The program's settings in the standard place for this user.
    AppSettings();
    // Settings kept in an INI file of their own (for tests and tools).
    explicit AppSettings(const QString& iniPath);
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // Where a dialog for this kind of file starts: the folder last used for it while that still
    // exists, else defaultFolder().
    QString folderFor(FileKind kind) const;
    // Remembers the folder of a file the user chose in a dialog.
    void rememberFolderOf(FileKind kind, const QString& chosenPath);

    std::optional<QPoint> mainWindowPosition() const;
    void setMainWindowPosition(QPoint topLeft);

    // The IARU region whose band plan shades the plot: 1, 2 or 3.
    int bandPlanRegion() const;
    void setBandPlanRegion(int region);
    // The SWR scale of the scope, as the scope names it; empty when none has been chosen.
    QString swrScale() const;
    void setSwrScale(const QString& name);
    // Tune's tone: on or off (off unless chosen), and whether its pitch follows the SWR at the
    // resonance rather than at the target.
    bool toneOn() const;
    void setToneOn(bool on);
    bool toneFollowsResonance() const;
    void setToneFollowsResonance(bool atResonance);
    // Readings taken at each sweep point: 1, 2, 4 or 8.
    int readingsPerPoint() const;
    void setReadingsPerPoint(int readings);
    // What becomes of a sweep not saved since it was measured when something would replace it:
    // asked each time, or the answer the user chose not to be asked again.
    enum class UnsavedSweep { Ask, KeepAsReference, Discard };
    UnsavedSweep unsavedSweep() const;
    // The bands the band report sweeps, by name; empty for all of the region's.
    QStringList bandReportBands() const;
    void setBandReportBands(const QStringList& names);
    void setUnsavedSweep(UnsavedSweep choice);

    // The sweep set-up the main window showed last: the range in whole kHz, the step in kHz (0 for
    // Auto) and the display mode. A part that is not stored, or not of its kind (a range whose end
    // is not above its start, a negative step, a mode that is neither), is not there, and the
    // window's own default stands for it.
    struct SweepSetup {
        std::optional<std::pair<int, int>> rangeKHz;
        std::optional<int> stepKHz;
        std::optional<bool> linear;
        bool operator==(const SweepSetup&) const = default;
    };
    SweepSetup sweepSetup() const;
    void setSweepSetup(const SweepSetup& setup);

    // The feedline between the analyser and the antenna, as last chosen: its kind, the cable of
    // the table by name, the length in the unit the user chose, the two frequencies and losses in
    // dB per 100 m of a line of another kind, and the curve of a measured line (MHz and one-way
    // dB, in rising frequency). A part not stored or not of its kind is left at its default; a
    // measured curve with one pair out of order is not there at all.
    struct FeedlineSetup {
        enum class Kind { None, Cable, Other, Measured };
        Kind kind = Kind::None;
        QString cable;
        double length = 0;
        bool feet = false;
        std::pair<double, double> otherFirst{0, 0};
        std::pair<double, double> otherSecond{0, 0};
        std::vector<std::pair<double, double>> measured;
        bool operator==(const FeedlineSetup&) const = default;
    };
    FeedlineSetup feedline() const;
    void setFeedline(const FeedlineSetup& setup);
    // The measured curve as it is stored: "MHz dB" pairs joined by ';', and back; nothing from a
    // text that is not wholly such pairs in rising frequency.
    static QString curveText(const std::vector<std::pair<double, double>>& curve);
    static std::optional<std::vector<std::pair<double, double>>> curveOfText(const QString& text);

    QString lastPort() const;
    void setLastPort(const QString& portName);

    // The settings file, as shown to the user.
    QString location() const;

    // Why the settings cannot be kept, once that has been found (unwritable, or not a regular
    // file); empty while all is well. Each problem is told once on standard error as well.
    QString problem() const;

    // The longest path the system takes; a longer port name or folder is no such thing.
    static constexpr int LongestPath = 4095;

    // Where dialogs start before any folder is remembered: the program's own folder when it runs
    // from where it was built, else the user's documents folder, else home.
    static QString defaultFolder();
    // True when the program runs from its build folder, not from where it was installed.
    static bool runFromBuildTree();

  private:
    void open(const QString& path);
    QString cannotWriteText() const;
    void tellProblem(const QString& text);
    // Whether the settings file can be written, or made where it is named.
    static bool writable(const QFileInfo& file);
    QVariant read(const QString& key) const;
    // The value at `key` when it is a whole number from 0 up, else nothing.
    std::optional<int> countValue(const QString& key) const;
    void write(const QString& key, const QVariant& value);
    // The value at `key` when it is text no longer than LongestPath, else empty.
    QString pathValue(const QString& key) const;

    QString path_;
    std::unique_ptr<QSettings> settings_; // none when the file is not a regular file
    QVariantMap thisRunOnly_;
    QStringList problems_;
};
