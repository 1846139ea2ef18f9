#pragma once

#include <QWidget>

#include <array>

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

    QString startText() const;
    QString endText() const;
    bool linearSelected() const;
    bool repeatChecked() const;
    // The step chosen, in MHz; 0 for Auto.
    float stepMHz() const { return stepMHz_; }

    // The display option, without telling anyone: what a load does before it draws.
    void selectDisplayQuietly(bool linear);
    // The first list entry whose trimmed text matches; false, and nothing changed, when none does.
    bool selectStartText(const QString& text);
    bool selectEndText(const QString& text);
    // Refills the end list for the current start value, keeping the end value where it is still
    // offered.
    void refillEndList();
    // The range the window starts with (a double-click on the "Sweep control" frame).
    void resetRange();
    void showStopButton(bool stopShown);

  signals:
    void displayChanged();
    void stepChanged();
    // Every change of the end selection, which a change of the start selection also causes.
    void endSelectionChanged();
    void startRequested();
    void stopRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillStartList();

    float stepMHz_ = 0;
    QGroupBox* sweepControlFrame_ = nullptr;
    QComboBox* startList_ = nullptr;
    QComboBox* endList_ = nullptr;
    QCheckBox* repeatBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    std::array<QRadioButton*, 6> stepOption_{};
    std::array<QRadioButton*, 2> displayOption_{};
};
