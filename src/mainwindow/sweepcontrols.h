#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The three control frames under the scope: the display mode, the frequency increment, and the
// sweep control with the start and end lists, Repeat, Start and Stop. It keeps the lists' rules
// (the end list offers only what lies above the start) and tells the main window what the user
// chose; it knows nothing of sweeps.
class SweepControls : public QWidget {
    Q_OBJECT
  public:
    // Placed in `parent` where the frames stand in the main window.
    explicit SweepControls(QWidget* parent);

    // The range as chosen: a list entry (" 1", "30") or a typed frequency ("14.35"); what is being
    // typed counts once it is taken.
    QString startText() const { return startText_; }
    QString endText() const { return endText_; }
    bool linearSelected() const;
    bool repeatChecked() const;
    // The step chosen, in MHz; 0 for Auto.
    float stepMHz() const { return stepMHz_; }

    // The display option, as a click on it chooses it.
    void selectDisplay(bool linear);
    // The display option, without telling anyone: what a load does before it draws.
    void selectDisplayQuietly(bool linear);
    // The step option of `kHz` (0 for Auto); false, and nothing changed, when there is none.
    bool selectStepKHz(int kHz);
    // The first list entry whose trimmed text matches; false, and nothing changed, when none does.
    bool selectStartText(const QString& text);
    bool selectEndText(const QString& text);
    // Both list entries whose trimmed texts match, as one change of the range; for each, whether
    // it was found (one not found leaves its list as it was).
    std::pair<bool, bool> selectTexts(const QString& start, const QString& end);
    // Takes what is typed in either list and not yet committed, as Enter would; false when the
    // range guard kept the range in force.
    bool commitTyped();
    // Shows the range in force again in both lists, dropping what is typed and not committed.
    void discardTyped();
    // Any range the lists could be given by typing, in whole kHz, start first; false, and nothing
    // changed, when the start or the end could not be typed so, or the range guard said no.
    bool setRange(int startKHz, int endKHz);
    // Why the last typed frequency was refused; empty once one is taken.
    const QString& hint() const { return hint_; }
    // Refills the end list for the current start value, keeping the end value where it is still
    // offered.
    void refillEndList();
    // The range the window starts with (a double-click on the "Sweep control" frame).
    void resetRange();
    void showStopButton(bool stopShown);
    // The range lists and the step options, held while Tune follows a resonance over the range.
    void setRangeAndStepEnabled(bool enabled);
    // Asked before the range changes, however it is changed; when it says no, the lists show the
    // range in force again and nothing changes.
    void setRangeGuard(std::function<bool()> guard) { rangeGuard_ = std::move(guard); }

  signals:
    void displayChanged();
    void stepChanged();
    // Every change of the end selection, which a change of the start selection also causes.
    void endSelectionChanged();
    // One change of the range by the user or by a command, with the range it replaced.
    void rangeChanged(const QString& previousStart, const QString& previousEnd);
    void startRequested();
    void stopRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillStartList();
    // A change of the range; the outermost one tells rangeChanged() once it has taken effect.
    // False when the range guard said no.
    template <typename Change> bool changeRange(Change change);
    void takeStart(int kHz);
    void takeEnd(int kHz);
    bool typed(QComboBox* list);
    void refuse(QComboBox* list, const QString& hint);
    // Shows `text` in a list: its entry where it has one, else as typed.
    static void show(QComboBox* list, const QString& text);

    float stepMHz_ = 0;
    QString startText_;
    QString endText_;
    QString hint_;
    int changeDepth_ = 0;
    std::function<bool()> rangeGuard_;
    QGroupBox* sweepControlFrame_ = nullptr;
    QComboBox* startList_ = nullptr;
    QComboBox* endList_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    std::array<QRadioButton*, 6> stepOption_{};
    std::array<QRadioButton*, 2> displayOption_{};
};
