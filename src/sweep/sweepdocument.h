#pragma once

#include "analysis/sweepanalysis.h"
#include "sweep/markerset.h"
#include "sweep/referenceset.h"
#include "sweepdata/sweepdata.h"
#include "sweepdata/sweepdetails.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// What a sweep is, apart from any window: its points (what was measured at each, or what a file
// gave), the display mode and range lists it goes with, its dips, the references kept beside it,
// the note a load left, and the markers on it. The values the scope plots are derived from the
// points for the display mode in force. It changes through a few operations and says what changed
// with one signal; the windows, the file commands and the exports are views and commands on it.
class SweepDocument : public QObject {
    Q_OBJECT
  public:
    enum class Change {
        Points = 0x1,     // the points, or the values plotted for them
        Setup = 0x2,      // the display mode and range lists, as a load set them
        Dips = 0x4,       // the analysis of the points
        References = 0x8, // the sweeps kept beside it
        Note = 0x10,      // what a load left out or changed
        Markers = 0x20,   // placed, moved or removed
    };
    Q_ENUM(Change)
    Q_DECLARE_FLAGS(Changes, Change)
    Q_FLAG(Changes)

    // The display mode and the range lists' texts that go with the table, as a file keeps them,
    // and the step chosen (which a file does not keep; 0 for Auto).
    struct Setup {
        bool linear = false;
        QString startText;
        QString endText;
        float stepMHz = 0;
        bool typedRange = false; // the range as typed, not looked up among the lists' entries
    };

    SweepDocument();

    // The sweep table as a file holds it: each point's frequency and its plotted value, up to the
    // first frequency 0.
    SweepData table() const;
    // The value plotted for the point at `index` in the display mode in force: the SWR clipped to
    // 10 (linear), or its base-10 logarithm clipped to 100; as the file gave it, for a loaded
    // point shown in the file's own mode.
    float plottedValue(std::size_t index) const;
    const SweepDetails& details() const { return details_; }
    const std::vector<PointDetails>& points() const { return details_.points(); }
    const Setup& setup() const { return setup_; }
    const sweepanalysis::Analysis& analysis() const { return analysis_; }
    const ReferenceSet& references() const { return references_; }
    const QString& note() const { return note_; }
    const MarkerSet& markers() const { return markers_; }

    // A new, empty sweep in place of this one.
    void replace();
    // A point measured into `column`; said with pointsSettled() once the pass is over. A pass
    // writes its columns in order; column 0 starts the points afresh.
    void storePoint(int column, const PointDetails& details);
    // Points measured between those of the pass (in rising frequency), merged in by frequency.
    void mergeFinePoints(const std::vector<PointDetails>& fine);
    // Points measured again around a dip that moves, in place of those held from `lowMHz` to
    // `highMHz`; said at once, the dips worked out when pointsSettled() says the run is over.
    void replaceStretch(double lowMHz, double highMHz, std::vector<PointDetails> points);
    // The pass or search has ended, whole or cut short: its dips are worked out.
    void pointsSettled();
    // A sweep file read back: its table, the setup it names and what can be known of its points
    // from their stored values; `linesLeftOut` when the file went on past the table; `fileName`
    // the name it was read from.
    void load(SweepData table, const Setup& setup, bool linesLeftOut, const QString& fileName = {});
    bool linesLeftOut() const { return linesLeftOut_; }
    // The name of the file the sweep was loaded from; empty for a measured sweep, and once the
    // range has been changed since the load.
    const QString& fileName() const { return fileName_; }
    void forgetFileName() { fileName_.clear(); }
    // The day the last pass ended; nothing for a loaded sweep, whose day is not known.
    std::optional<QDate> measuredOn() const { return measuredOn_; }
    // The display mode: the points are plotted in it from now on.
    void setDisplay(bool linear);
    // The display mode and range lists the window shows, kept for the next save; says nothing.
    void setSetup(const Setup& setup) { setup_ = setup; }
    void setNote(const QString& note);

    // The markers: placed on the point nearest a frequency, removed, the selected one moved by
    // points or to an end of the sweep, or placed on the lowest SWR.
    void placeMarker(double frequencyMHz);
    void removeMarker(int number);
    void moveMarker(int points);
    void moveMarkerToEnd(bool last);
    void markLowestSwr();
    void clearMarkers();
    // The markers as they were, put back.
    void setMarkers(const MarkerSet& markers);

    // True from the end of a pass that measured points until the sweep is saved, replaced or
    // set aside: what would be lost without a question.
    bool unsaved() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }

    // A sweep set aside whole, to be put back as it was.
    struct Kept {
        SweepDetails details;
        std::vector<float> fileValues;
        bool fileLinear = false;
        Setup setup;
        sweepanalysis::Analysis analysis;
        bool unsaved = false;
    };
    // The sweep taken out, an empty one of the same setup left in its place. The markers stay:
    // they mark frequencies, which the next sweep measures again.
    Kept takeSweep();
    void putBack(Kept kept);

    void addReference(const QString& name, const std::vector<PointDetails>& points);
    void clearReferences();

  signals:
    void changed(SweepDocument::Changes what);

  private:
    SweepDetails details_;
    // The values a loaded file gave, in the display mode it was saved in; empty once measured.
    std::vector<float> fileValues_;
    bool fileLinear_ = false;
    Setup setup_;
    sweepanalysis::Analysis analysis_;
    bool analysed_ = true; // the analysis is of the points held, not of a pass before them
    // The markers a new table keeps: those inside the range it is measured over.
    void keepMarkersInRange();

    ReferenceSet references_;
    MarkerSet markers_;
    QString note_;
    bool linesLeftOut_ = false;
    bool unsaved_ = false;
    QString fileName_;
    std::optional<QDate> measuredOn_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SweepDocument::Changes)
