#pragma once

#include "calibration/calibrationcycle.h"
#include "calibration/widgets/captionframe.h"
#include "calibration/widgets/inkcentredbutton.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;

// The Calibration window: measures again and again at the frequency in its box and shows both
// readings and the SWR in large type. Measuring starts when the window is shown and runs one
// cycle at a time, with a half-second pause between cycles, until the window is left.
class CalibrationWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PauseMs = 500;

    explicit CalibrationWindow(AnalyserSession& analyser, QWidget* parent = nullptr);

    // One cycle at the box's frequency, shown when done. Returns false, without sending
    // anything, once measuring has been stopped or the program is ending; nothing is shown then.
    bool runCycle();
    bool isMeasuring() const { return measuring_; }
    // Arranges for measureNext() to run after `msecs`, or cancels it for a negative time. The
    // window's own timer does it; a test may arrange the cycles itself.
    using CycleScheduler = std::function<void(int msecs)>;
    void setCycleScheduler(CycleScheduler scheduler) { schedule_ = std::move(scheduler); }
    // The cycle that was arranged: it runs once the pause before it is over on the link's clock,
    // and is arranged again for the rest of the pause when asked too early.
    void measureNext();
    bool measureStopped() const { return measureStopped_; }

  signals:
    // The user has left the window; it is hidden and measures no more.
    void left();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void startMeasuring();
    void display(const CycleOutcome& outcome);
    void setNotice(const QString& text, bool alarm);
    void leave();

    AnalyserSession& analyser_;
    CalibrationCycle cycle_{analyser_};
    QTimer measureTimer_;
    CycleScheduler schedule_;
    // When the pause after the last cycle began, on the link's clock; none before the first.
    std::optional<std::int64_t> pauseStartMs_;
    bool measureStopped_ = false;
    bool measuring_ = false;
    bool portLost_ = false;

    CaptionFrame* forwardFrame_ = nullptr;
    QLabel* forward_ = nullptr;
    CaptionFrame* reverseFrame_ = nullptr;
    QLabel* reverse_ = nullptr;
    QComboBox* frequencyList_ = nullptr;
    QLabel* frequencyUnit_ = nullptr;
    QLabel* swrLine_ = nullptr;
    InkCentredButton* exitButton_ = nullptr;
};
