#pragma once

#include "sweep/rangehistory.h"
#include "sweep/sweepengine.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class AnalyserSession;
class AppSettings;
class QLabel;
class ScopeView;
class SweepControls;
class SweepDocument;
class UnsavedQuestion;

// The Sweep menu's commands that measure: Start (and a span dragged across the plot), Find
// Resonances and the band report, each a request to the engine made from the controls; the
// report line and pass time after a pass; the sweeps of ranges left behind, set aside and
// brought back; and the controls' set-up kept in step with the document's.
class SweepCommands : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        AnalyserSession& analyser;
        SweepEngine& engine;
        SweepDocument& document;
        AppSettings& settings;
        SweepControls& controls;
        ScopeView& scopeView;
        UnsavedQuestion& unsaved;
        QLabel& passTime;
    };
    SweepCommands(const Parts& parts, QObject* parent);

    void startSweep();
    // The range from `startKHz` to `endKHz`, swept at once.
    void sweepRange(int startKHz, int endKHz);
    void findResonances();
    void bandReport();
    // True while the band report's range must hold, and while a command asks its own question.
    bool holdsRange() const;
    bool askedAlready() const { return askedAlready_; }

    // The display mode, the lists' texts and the step, kept in the document for the next save
    // and in the settings for the next run.
    void keepSetup();
    // A new range leaves the sweep of the old one aside, and brings back one set aside for it.
    void setAside(const QString& previousStart, const QString& previousEnd);
    // The set-up kept from the last run, shown before anything listens to the controls.
    void restoreSetup();
    // After a load: the lists and the display option as the file names them, its points drawn,
    // and the note of what the lists could not show.
    void showLoadedSetup();
    // True while the lists follow a loaded file.
    bool followingLoad() const { return followingLoad_; }
    // The end of the range chosen: a repeating sweep ends after its pass, the graticule is drawn
    // for the new range, and a loaded file's name and note are left behind.
    void endSelectionChanged();
    // The display option chosen: the points are plotted in the new mode.
    void displayChanged();

    // A request of `kind` over the range, step and readings the controls and settings hold.
    SweepRequest request(SweepRequest::Kind kind) const;

  signals:
    void analysisRequested();
    void bandReportRequested();

  private:
    void runSweep();
    // The report line and the pass time of a pass that ended whole.
    void showPassEnd(const PassEnd& end);
    // After a command during which the range was changed: its sweep set aside under its own range.
    void setAsideIfRangeChanged();

    Parts parts_;
    RangeHistory history_;
    // The range of the command's pass that replaced the sweep, once its first point came.
    std::optional<std::pair<QString, QString>> passRange_;
    bool askedAlready_ = false;
    bool followingLoad_ = false;
};
