#pragma once

#include "tune/tunehistory.h"
#include "tune/tunereadout.h"
#include "tune/tuneupdate.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TuneStrip;

// Tune's readout, to be read from across the room: the resonance in digits an eighth of the
// window's height or more, its SWR and the target's, the 2:1 width, the offset from the target
// with the way it moves, and the advice for a wire element; the last minute in a strip below.
// The target and the element's length are typed here. A view: it shows the updates it is given.
class TuneWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TuneWindow(QWidget* parent = nullptr);
    ~TuneWindow() override;

    void showUpdate(const TuneUpdate& update);
    // A new run of Tune: the readout and the strip start empty.
    void clear();
    // The target typed, in MHz; nothing for the default (the middle of the band).
    std::optional<double> typedTargetMHz() const;
    std::optional<double> elementLengthM() const;
    void setRunning(bool running);
    // One line about something beside the readout, such as a tone that cannot be heard.
    void showNotice(const QString& line);

    const TuneReadout& readout() const { return readout_; }
    QLabel* frequencyLabel() const { return frequency_; }
    QLabel* noticeLabel() const { return notice_; }
    QLineEdit* targetField() const { return target_; }
    QLineEdit* elementField() const { return element_; }
    QPushButton* stopButton() const { return stop_; }

  signals:
    // A new target typed, or the typed one cleared for the default.
    void targetChanged(std::optional<double> targetMHz);
    // Stop, Esc in this window, or the window closed: Tune ends at once.
    void stopRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void showTexts();
    void scaleFonts();

    TuneHistory history_;
    TuneReadout readout_;
    std::optional<TuneUpdate> last_;
    QLabel* status_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* frequency_ = nullptr;
    QLabel* movement_ = nullptr;
    QLabel* resonanceSwr_ = nullptr;
    QLabel* targetSwr_ = nullptr;
    QLabel* bandwidth_ = nullptr;
    QLabel* offset_ = nullptr;
    QLabel* advice_ = nullptr;
    QLabel* cut_ = nullptr;
    TuneStrip* strip_ = nullptr;
    QLineEdit* target_ = nullptr;
    QLineEdit* element_ = nullptr;
    QPushButton* stop_ = nullptr;
};
