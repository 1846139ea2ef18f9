#pragma once

#include <QObject>

#include <memory>

class AnalyserSession;
class AppSettings;
class QAction;
class QMenu;
class SweepCommands;
class SweepControls;
class SweepDocument;
class SweepEngine;
class TonePlayer;
class TuneWindow;

// Tune from the main window: Sweep > Tune (F8) follows the dip under the selected marker, else
// the one nearest the target typed in the Tune window, else the lowest of the sweep on screen
// (Find Resonances first finds one where there is no sweep), over the range in force, until Stop
// or Stop Now. The Tune window shows it; View > Tone lets it be heard.
class TuneCommands : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        AnalyserSession& analyser;
        SweepEngine& engine;
        SweepDocument& document;
        AppSettings& settings;
        SweepControls& controls;
        SweepCommands& commands;
    };
    TuneCommands(const Parts& parts, QObject* parent);
    ~TuneCommands() override;

    // F8: runs Tune to its end; ignored while anything else measures.
    void tune();
    // View > Tone and what it follows, remembered.
    void addToneEntries(QMenu* view);
    TuneWindow* window() const { return window_.get(); }
    TonePlayer& tone() const { return *tone_; }

  private:
    void showWindow();

    Parts parts_;
    std::unique_ptr<TuneWindow> window_;
    std::unique_ptr<TonePlayer> tone_;
    QAction* followsResonance_ = nullptr;
};
