#pragma once

// The sweep engine with a listener that writes down everything it tells, and the request a test
// sets up as the window's controls would.
#include "numbertext/textformat.h"
#include "scope/scopegeometry.h"
#include "sweep/sweepdocument.h"
#include "sweep/sweepengine.h"
#include "sweepdata/sweepplan.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace enginerig {

struct Told {
    struct Plotted {
        float frequencyMHz;
        float value;
    };

    // The request, as the controls would make it.
    QString start = QStringLiteral(" 1");
    QString end = QStringLiteral("30");
    bool repeat = false;
    float step = 0;
    int readings = 1;

    // What the engine told.
    QList<bool> fileEntryChanges; // the file entries enabled (true) or not, at each change
    bool fileEntriesEnabled = true;
    bool stopButtonShown = false;
    QList<bool> passRunningChanges; // Stop Now offered or withdrawn
    QStringList progress;
    int passesStarted = 0;        // first points of passes, each drawing a graticule
    std::vector<Plotted> plotted; // since the last pass started, in the display mode in force
    // The report line of each pass that ended whole: from its lowest reading, or from the
    // analysis after Find Resonances.
    QStringList reports;
    QStringList passTimes;
    int passes = 0; // passes that ended whole
    QList<PassEnd> ends;
    int sweepsMade = 0; // fresh sweeps the document was given

    Told(SweepEngine& engine, SweepDocument& document) : document_(document) {
        QObject::connect(&engine, &SweepEngine::runningChanged, [this](bool running) {
            fileEntryChanges << !running;
            fileEntriesEnabled = !running;
        });
        QObject::connect(&engine, &SweepEngine::repeatingChanged,
                         [this](bool shown) { stopButtonShown = shown; });
        QObject::connect(&engine, &SweepEngine::stopNowAvailable,
                         [this](bool offered) { passRunningChanges << offered; });
        QObject::connect(&engine, &SweepEngine::progressed,
                         [this](const QString& text) { progress << text; });
        QObject::connect(&engine, &SweepEngine::passStarted, [this] {
            ++passesStarted;
            plotted.clear();
        });
        QObject::connect(&engine, &SweepEngine::pointMeasured, [this](const PointDetails& point) {
            const bool linear = document_.setup().linear;
            plotted.push_back({static_cast<float>(point.frequencyMHz),
                               static_cast<float>(sweepplan::plottedValue(point.swr, linear))});
        });
        QObject::connect(&engine, &SweepEngine::passEnded, [this](const PassEnd& end) {
            ends << end;
            if (end.how != PassEnd::How::Completed)
                return;
            ++passes;
            const sweepanalysis::Analysis& analysis = document_.analysis();
            reports << (end.kind == SweepRequest::Kind::Resonances && analysis.lowestSwr
                            ? sweepplan::searchReportText(heading(), *analysis.lowestSwr,
                                                          analysis.lowestFrequencyMHz)
                            : sweepplan::reportText(heading(), end.lowestSwr,
                                                    end.lowestFrequencyMHz));
            passTimes << textformat::generalForm(static_cast<float>(end.seconds));
        });
        QObject::connect(&document, &SweepDocument::changed, [this](SweepDocument::Changes what) {
            using C = SweepDocument::Change;
            if (what == (C::Points | C::Dips | C::Note | C::Markers))
                ++sweepsMade;
        });
    }

    void setLinear(bool linear) { document_.setDisplay(linear); }
    QString heading() const {
        return ScopeGeometry(textformat::readNumber(start), textformat::readNumber(end),
                             document_.setup().linear)
            .heading();
    }
    SweepRequest request(SweepRequest::Kind kind = SweepRequest::Kind::Sweep) const {
        SweepRequest r;
        r.kind = kind;
        r.startText = start;
        r.endText = end;
        r.stepMHz = step;
        r.averaging = readings;
        r.repeat = repeat;
        return r;
    }

  private:
    SweepDocument& document_;
};

} // namespace enginerig
