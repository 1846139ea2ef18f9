// Tuning inside a band on the main window: typed ranges, the Band menu and the way back, zoom by
// dragging and by the wheel, markers, and a window that grows.
#include "mainwindow/analysiswindow.h"
#include "mainwindow/rangecommands.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindowrig.h"
#include "numbertext/textformat.h"
#include "settings/appsettings.h"
#include "sweep/markerset.h"
#include "sweepdata/rangeentry.h"
#include "ui/drawing/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWheelEvent>
#include <complex>

using namespace mainwindowrig;

namespace {
// A dip at 14.2 MHz: SWR 1.5 there, 2 within 100 kHz of it, 3 elsewhere.
std::optional<QByteArray> dipAt14_2(const QByteArray& command, int) {
    const double distance = std::abs(commandMHz(command) - 14.2);
    return distance < 0.0005 ? Swr1_5 : distance < 0.1 ? Swr2 : Swr3;
}

// A series resonance, R 58 ohms and Q 14 at 14.2 MHz, read at 800 counts full scale.
std::optional<QByteArray> resonanceAt14_2(const QByteArray& command, int) {
    const double mhz = commandMHz(command);
    const std::complex<double> z(58, 58 * 14 * (mhz / 14.2 - 14.2 / mhz));
    const double rho = std::abs((z - 50.0) / (z + 50.0));
    return replyFor(800, static_cast<int>(std::lround(800 * rho)));
}

// A dip with a flat bottom, SWR 1 from 14.195 to 14.205 MHz, and steps up either side: no
// resonance fits it.
std::optional<QByteArray> flatBottomAt14_2(const QByteArray& command, int) {
    const double off = std::abs(commandMHz(command) - 14.2);
    return off < 0.0055 ? Swr1
           : off < 0.03 ? Swr1_5
           : off < 0.06 ? Swr2
           : off < 0.12 ? Swr3
                        : Swr10;
}

// SWR 2 everywhere at a full scale of 800 counts, and one reading far below it at 14.05 MHz.
std::optional<QByteArray> glitchAt14_05(const QByteArray& command, int) {
    return std::abs(commandMHz(command) - 14.05) < 0.0005 ? replyFor(800, 80) : replyFor(800, 267);
}

struct TuningRig : Rig {
    explicit TuningRig(const QString& settingsFile = {}) : Rig(settingsFile) { reply = dipAt14_2; }
    void type(QComboBox* list, const QString& text) const {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), text);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    }
    void trigger(const char* name) const { child<QAction>(name)->trigger(); }
    QString heading() const { return headingLabel()->text(); }
    // A press and release on the plot at these frequencies, at SWR 2.
    void dragOnPlot(double fromMHz, double toMHz, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mousePress(plot(), button, {}, pixelOf(fromMHz, textformat::log10(2)));
        QTest::mouseRelease(plot(), button, {}, pixelOf(toMHz, textformat::log10(2)));
    }
    void clickOnPlot(double mhz, Qt::MouseButton button = Qt::LeftButton) const {
        dragOnPlot(mhz, mhz, button);
    }
    void wheelOnPlot(double mhz, int notches) const {
        const QPointF at = pixelOf(mhz, 1);
        QWheelEvent event(at, plot()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot(), &event);
    }
    QStringList markerLines() const { return form->findChild<MarkerTable*>()->lines(); }
    std::vector<double> markerFrequencies() const {
        std::vector<double> out;
        for (const Marker& m : document.markers().markers())
            out.push_back(m.frequencyMHz);
        return out;
    }
};
} // namespace

class TestTuning : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void typedRange_data();
    void typedRange();
    void refusedEntryChangesNothing_data();
    void refusedEntryChangesNothing();
    void bandZoomOutAndBack();
    void dragAcrossThePlotSweepsTheSpan();
    void wheelZoomsThePointsAlreadyMeasured();
    void markersFromThePointerAndTheKeys();
    void markersFollowANewSweepOfTheRange();
    void doubleClickLeavesTheMarkersAsTheyWere();
    void typedRangeIsTakenBeforeASweep();
    void sameRangeAgainKeepsThePlot();
    void previousRangeAfterALoad();
    void averagingIsTakenAndRemembered();
    void setUpIsRememberedAsChanged();
    void freshWindowShowsTheStoredSetUp_data();
    void freshWindowShowsTheStoredSetUp();
    void findResonancesKeepsItsReport();
    void lowestSwrIsOneFrequencyEverywhere_data();
    void lowestSwrIsOneFrequencyEverywhere();
    void windowGrowsWithItsScope();
    void unsavedSweepIsAskedAbout_data();
    void unsavedSweepIsAskedAbout();
    void wayBackBringsTheSweepBack();
    void rememberedAnswer_data();
    void rememberedAnswer();
    void questionOffersItsChoices();
    void referenceStaysInsideTheGraticule();
    void cancelledRangeChangeStopsWhatWouldFollow_data();
    void cancelledRangeChangeStopsWhatWouldFollow();
    void saveActsOnTheSweepOnScreen();
    void noQuestionWhereNothingChanges();
};

void TestTuning::typedRange_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("startShown");
    QTest::addColumn<QString>("endShown");
    QTest::addColumn<QString>("heading");
    QTest::newRow("20 m") << "14.000"
                          << "14.350"
                          << "14"
                          << "14.35"
                          << "Frequency sweep from 14 to 14.35 MHz";
    QTest::newRow("typed whole numbers are the entries") << "7"
                                                         << "8"
                                                         << " 7"
                                                         << " 8"
                                                         << "Frequency sweep from 7 to 8 MHz";
    QTest::newRow("below 1 MHz") << ".5"
                                 << "0.6"
                                 << "0.5"
                                 << "0.6"
                                 << "Frequency sweep from 0.5 to 0.6 MHz";
    QTest::newRow("an end below the new start moves up") << "31.07"
                                                         << ""
                                                         << "31.07"
                                                         << "32"
                                                         << "Frequency sweep from 31.07 to 32 MHz";
}

void TestTuning::typedRange() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, startShown);
    QFETCH(QString, endShown);
    QFETCH(QString, heading);
    TuningRig rig;
    rig.type(rig.startList(), start);
    if (!end.isEmpty())
        rig.type(rig.endList(), end);
    QCOMPARE(rig.form->controls().startText(), startShown);
    QCOMPARE(rig.form->controls().endText(), endShown);
    QCOMPARE(rig.startList()->currentText(), startShown);
    QCOMPARE(rig.heading(), heading);
    QVERIFY(rig.form->controls().hint().isEmpty());
    // The end list still offers the whole MHz above the start.
    QCOMPARE(rig.endList()->itemText(0),
             twoDigitEntries(static_cast<int>(textformat::readNumber(startShown)) + 1, 60).first());
}

void TestTuning::refusedEntryChangesNothing_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("text");
    QTest::newRow("not a number") << true << "abc";
    QTest::newRow("four decimals") << true << "14.0705";
    QTest::newRow("start at 60") << true << "60";
    QTest::newRow("end above 60") << false << "61";
    QTest::newRow("end below the start") << false << "0.5";
}

void TestTuning::refusedEntryChangesNothing() {
    QFETCH(bool, start);
    QFETCH(QString, text);
    TuningRig rig;
    QSignalSpy changes(&rig.form->controls(), &SweepControls::endSelectionChanged);
    QComboBox* list = start ? rig.startList() : rig.endList();
    rig.type(list, text);
    QVERIFY(!rig.form->controls().hint().isEmpty());
    QCOMPARE(list->currentText(), start ? QStringLiteral(" 1") : QStringLiteral("30"));
    QCOMPARE(rig.form->controls().startText(), QStringLiteral(" 1"));
    QCOMPARE(rig.form->controls().endText(), QStringLiteral("30"));
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    QCOMPARE(changes.count(), 0);
}

void TestTuning::bandZoomOutAndBack() {
    TuningRig rig;
    rig.trigger("Band_20m");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz"));
    rig.trigger("Band_60m"); // edges of 0.1 kHz, rounded outward
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 5.351 to 5.367 MHz"));
    rig.trigger("Menu_ZoomOut");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 5.335 to 5.383 MHz"));
    rig.trigger("Menu_PreviousRange");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 5.351 to 5.367 MHz"));
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    rig.startButton()->setFocus();
    QTest::keyClick(rig.form.get(), Qt::Key_Backspace);
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz"));
    rig.trigger("Menu_PreviousRange");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    QVERIFY(!rig.child<QAction>("Menu_PreviousRange")->isEnabled());
    QCOMPARE(rig.commands(), 0); // choosing a range sweeps nothing
}

void TestTuning::dragAcrossThePlotSweepsTheSpan() {
    TuningRig rig;
    rig.click("StepOption_1");    // 1 kHz
    rig.dragOnPlot(14.35, 13.99); // leftward, and not on whole kHz at this scale
    const int startKHz = rangeentry::kHzOf(rig.form->controls().startText());
    const int endKHz = rangeentry::kHzOf(rig.form->controls().endText());
    // Within the 40 kHz a pixel spans at this scale.
    QVERIFY2(
        std::abs(startKHz - 13990) < 40 && std::abs(endKHz - 14350) < 40,
        qPrintable(rig.form->controls().startText() + " to " + rig.form->controls().endText()));
    // Swept at once, at the step chosen: every kHz from the start to the end.
    QCOMPARE(rig.commands(), endKHz - startKHz + 2);
    QCOMPARE(rig.link.commands.at(1), commandFor(startKHz / 1000.0));
    QCOMPARE(rig.link.commands.last(), commandFor(endKHz / 1000.0));
    QCOMPARE(rig.form->document().table().pointCount(), endKHz - startKHz + 1);
}

void TestTuning::wheelZoomsThePointsAlreadyMeasured() {
    TuningRig rig;
    rig.form->startSweep();
    const int sent = rig.commands();
    const int allPoints = rig.pointPixels();
    rig.wheelOnPlot(14.2, 5);
    QCOMPARE(rig.commands(), sent); // nothing measured again
    QVERIFY(rig.form->scopeView().view());
    const double width = rig.form->scopeView().view()->width();
    QVERIFY(std::abs(width - 9.5) < 1e-9); // 29 MHz x 0.8^5, in whole tens of kHz
    QCOMPARE(rig.plot()->userScale().left, rig.form->scopeView().view()->startMHz - width / 30);
    QVERIFY2(rig.pointPixels() < allPoints, "points outside the view are left out");
    // The graticule's labels follow the view: its first line stands at the view's start.
    const ScopeGeometry& g = rig.form->scope().geometry();
    QCOMPARE(g.frequencyLines().front().frequencyMHz, rig.form->scopeView().view()->startMHz);
    QCOMPARE(rig.heading().left(32), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    // A double-click on the plot shows the whole range again, and places no marker.
    QTest::mouseDClick(rig.plot(), Qt::LeftButton, {}, rig.pixelOf(14.2, 1));
    QVERIFY(!rig.form->scopeView().view());
    QCOMPARE(rig.plot()->userScale().left, 1 - 29.0 / 30);
    QVERIFY(rig.document.markers().empty());
}

void TestTuning::markersFromThePointerAndTheKeys() {
    TuningRig rig;
    rig.trigger("Band_20m");
    rig.click("StepOption_1");
    rig.form->startSweep();
    QCOMPARE(rig.form->document().table().pointCount(), 351);

    rig.clickOnPlot(14.1004);
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.1});
    QVERIFY(rig.form->findChild<QLabel*>(QStringLiteral("MarkerTable"))->isVisible());
    QCOMPARE(rig.markerLines().first().left(18), QStringLiteral("M1   14.100 MHz   "));
    // The keys move the marker the plot's click selected.
    QTest::keyClick(rig.plot(), Qt::Key_Right);
    QTest::keyClick(rig.plot(), Qt::Key_Right);
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.102});
    QTest::keyClick(rig.plot(), Qt::Key_Left);
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.101});
    QTest::keyClick(rig.plot(), Qt::Key_End);
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.35});
    QTest::keyClick(rig.plot(), Qt::Key_Home);
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.0});
    // "M" marks the lowest SWR.
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    rig.startButton()->setFocus();
    QTest::keyClick(rig.form.get(), Qt::Key_M);
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.0, 14.2}));
    // The arrows then move the marker just placed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.0, 14.201}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    const QStringList lines = rig.markerLines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(
        lines[1],
        QString::fromUtf8("M2   14.200 MHz   SWR 1.50   RL 14.0 dB   |Γ| 0.200   reflected 4.0 %"));
    QCOMPARE(lines[2], QString::fromUtf8("M2 − M1   +200 kHz   SWR −1.50"));
    // Drawn on the plot in its colour, with its label.
    const QPointF m2 = rig.pixelOf(14.2, textformat::log10(1.5));
    const QImage image = rig.plot()->snapshot().convertToFormat(QImage::Format_RGB32);
    int markerInk = 0;
    for (int y = 0; y < m2.y(); ++y)
        markerInk += image.pixel(qRound(m2.x()), y) == qRgb(0, 0, 210);
    QVERIFY(markerInk > 5);
    // The exported image and the analysis window's text keep them too.
    const QImage exported = rig.form->scope().render(rig.form->document().table(), 1, QString());
    const QPoint plotAt = rig.plot()->mapTo(rig.form->centralWidget(), QPoint(0, 0));
    int exportedInk = 0;
    for (int y = 0; y < m2.y(); ++y)
        exportedInk +=
            exported.pixel(plotAt.x() + qRound(m2.x()), plotAt.y() + y) == qRgb(0, 0, 210);
    QCOMPARE(exportedInk, markerInk);
    const AnalysisWindow analysis(rig.document);
    QVERIFY(analysis.text().endsWith(QStringLiteral("Markers\n") + lines.join(QLatin1Char('\n')) +
                                     QLatin1Char('\n')));
    // Two more, then a fifth replaces M1, the oldest.
    rig.clickOnPlot(14.3);
    rig.clickOnPlot(14.31);
    rig.clickOnPlot(14.32);
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.2, 14.3, 14.31, 14.32}));
    QCOMPARE(rig.document.markers().markers().back().number, 1);
    QCOMPARE(rig.markerLines().size(), 4);
    // A right-click on a marker takes it away; elsewhere nothing.
    rig.clickOnPlot(14.25, Qt::RightButton);
    QCOMPARE(rig.document.markers().markers().size(), std::size_t(4));
    rig.clickOnPlot(14.3, Qt::RightButton);
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.2, 14.31, 14.32}));
}

void TestTuning::markersFollowANewSweepOfTheRange() {
    TuningRig rig;
    rig.trigger("Band_20m");
    rig.click("StepOption_1");
    rig.form->startSweep();
    rig.clickOnPlot(14.05);
    rig.clickOnPlot(14.2);
    // Measured again over the same range, where the dip has moved: the markers stay put and read
    // the new points.
    rig.reply = [](const QByteArray& command, int) {
        return std::optional<QByteArray>(std::abs(commandMHz(command) - 14.05) < 0.0005 ? Swr1_5
                                                                                        : Swr3);
    };
    rig.form->startSweep();
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.05, 14.2}));
    QVERIFY(rig.markerLines().first().contains(QStringLiteral("SWR 1.50")));
    QVERIFY(rig.markerLines().at(1).contains(QStringLiteral("SWR 3.00")));
    // A range that leaves one out drops it at its next sweep.
    rig.type(rig.startList(), QStringLiteral("14.1"));
    rig.form->startSweep();
    QCOMPARE(rig.markerFrequencies(), std::vector<double>{14.2});
}

void TestTuning::doubleClickLeavesTheMarkersAsTheyWere() {
    TuningRig rig;
    rig.trigger("Band_20m");
    rig.click("StepOption_1");
    rig.form->startSweep();
    for (double mhz : {14.05, 14.1, 14.15, 14.2})
        rig.clickOnPlot(mhz);
    rig.wheelOnPlot(14.2, 3);
    // As a double-click comes: press, release (a click, which replaces M1), double-click, release.
    const QPoint at = rig.pixelOf(14.3, 1);
    QTest::mousePress(rig.plot(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(rig.plot(), Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, rig.plot()->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rig.plot(), &second);
    QTest::mouseRelease(rig.plot(), Qt::LeftButton, {}, at);
    QCOMPARE(rig.markerFrequencies(), (std::vector<double>{14.05, 14.1, 14.15, 14.2}));
    QVERIFY(!rig.form->scopeView().view());
}

void TestTuning::typedRangeIsTakenBeforeASweep() {
    TuningRig rig;
    rig.click("StepOption_5");
    rig.endList()->lineEdit()->setFocus();
    rig.endList()->lineEdit()->selectAll();
    QTest::keyClicks(rig.endList()->lineEdit(), QStringLiteral("1.35"));
    rig.form->startSweep(); // F5 while the field still has the keys
    QCOMPARE(rig.form->controls().endText(), QStringLiteral("1.35"));
    QCOMPARE(rig.form->document().table().pointCount(), 4);
    QCOMPARE(rig.link.commands.last(), commandFor(1.3));
}

void TestTuning::sameRangeAgainKeepsThePlot() {
    TuningRig rig;
    rig.form->startSweep();
    const int points = rig.pointPixels();
    QSignalSpy changes(&rig.form->controls(), &SweepControls::rangeChanged);
    rig.form->rangeCommands().chooseBand({QString(), 1, 30});
    QCOMPARE(rig.pointPixels(), points);
    QCOMPARE(changes.count(), 0);
}

void TestTuning::previousRangeAfterALoad() {
    TuningRig rig;
    SweepData table;
    table[0] = {12.0f, 0.5f};
    rig.document.load(table, {false, QStringLiteral("10"), QStringLiteral("20"), 0, false}, false);
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 10 to 20 MHz"));
    rig.trigger("Menu_PreviousRange");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    // A typed range in a file is taken as typed.
    rig.document.load(table, {false, QStringLiteral("11.5"), QStringLiteral("12.25"), 0, true},
                      false);
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 11.5 to 12.25 MHz"));
    QVERIFY(rig.document.note().isEmpty());
}

void TestTuning::averagingIsTakenAndRemembered() {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("quendral.ini"));
    {
        TuningRig rig(settingsFile);
        QVERIFY(rig.child<QAction>("Averaging_1")->isChecked());
        rig.trigger("Averaging_4");
        rig.shortRange();
        rig.form->startSweep();
        QCOMPARE(rig.commands(), 1 + 11 * 4);
    }
    TuningRig again(settingsFile);
    QVERIFY(again.child<QAction>("Averaging_4")->isChecked());
    again.trigger("Averaging_1"); // as the other tests expect it
}

void TestTuning::setUpIsRememberedAsChanged() {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("quendral.ini"));
    {
        TuningRig rig(settingsFile);
        rig.type(rig.startList(), QStringLiteral("14.000"));
        rig.type(rig.endList(), QStringLiteral("14.350"));
        rig.click("StepOption_1");
        rig.click("DisplayOption_0");
        // Kept at once, not only when the window goes.
        QCOMPARE(AppSettings(settingsFile).sweepSetup(),
                 (AppSettings::SweepSetup{std::pair(14000, 14350), 1, true}));
    }
    TuningRig again(settingsFile);
    QCOMPARE(again.form->controls().startText(), QStringLiteral("14"));
    QCOMPARE(again.form->controls().endText(), QStringLiteral("14.35"));
    QCOMPARE(again.startList()->currentText(), QStringLiteral("14"));
    QCOMPARE(again.endList()->currentText(), QStringLiteral("14.35"));
    QCOMPARE(again.heading(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz"));
    QVERIFY(again.child<QRadioButton>("StepOption_1")->isChecked());
    QVERIFY(again.form->controls().linearSelected());
    // And swept as shown, with no exchange before the user asks for one.
    QCOMPARE(again.commands(), 0);
    again.form->startSweep();
    QCOMPARE(again.form->document().table().pointCount(), 351);
    QCOMPARE(again.form->document().table()[350].frequencyMHz, 14.35f);
}

void TestTuning::freshWindowShowsTheStoredSetUp_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("stepOption");
    QTest::addColumn<bool>("linear");
    QTest::newRow("nothing stored")
        << QByteArray() << "Frequency sweep from 1 to 30 MHz" << 0 << false;
    QTest::newRow("whole MHz")
        << QByteArray("[sweep]\nstartKHz=7000\nendKHz=8000\nstepKHz=5\ndisplay=logarithmic\n")
        << "Frequency sweep from 7 to 8 MHz" << 2 << false;
    QTest::newRow("160 m typed")
        << QByteArray("[sweep]\nstartKHz=1810\nendKHz=2000\nstepKHz=100\ndisplay=linear\n")
        << "Frequency sweep from 1.81 to 2 MHz" << 5 << true;
    // A range the lists cannot take, or a step they do not offer, leaves the window's own.
    QTest::newRow("an end past 60 MHz")
        << QByteArray("[sweep]\nstartKHz=50000\nendKHz=61000\ndisplay=linear\n")
        << "Frequency sweep from 1 to 30 MHz" << 0 << true;
    QTest::newRow("from 0 to 20 kHz") << QByteArray("[sweep]\nstartKHz=0\nendKHz=20\n")
                                      << "Frequency sweep from 1 to 30 MHz" << 0 << false;
    QTest::newRow("a step not offered")
        << QByteArray("[sweep]\nstepKHz=2\n") << "Frequency sweep from 1 to 30 MHz" << 0 << false;
}

void TestTuning::freshWindowShowsTheStoredSetUp() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, heading);
    QFETCH(int, stepOption);
    QFETCH(bool, linear);
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("quendral.ini"));
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    TuningRig rig(settingsFile);
    QCOMPARE(rig.heading(), heading);
    QVERIFY(rig.child<QRadioButton>(qPrintable(QStringLiteral("StepOption_%1").arg(stepOption)))
                ->isChecked());
    QCOMPARE(rig.form->controls().linearSelected(), linear);
    // The graticule drawn is the one for the mode shown: linear starts half an SWR under 1, the
    // logarithmic one under its 0.
    QCOMPARE(rig.plot()->userScale().bottom > 0, linear);
}

void TestTuning::findResonancesKeepsItsReport() {
    TuningRig rig;
    // A series resonance, R 58 ohms and Q 14 at 14.2 MHz, read at 800 counts full scale.
    rig.reply = [](const QByteArray& command, int) {
        const double mhz = commandMHz(command);
        const std::complex<double> z(58, 58 * 14 * (mhz / 14.2 - 14.2 / mhz));
        const double rho = std::abs((z - 50.0) / (z + 50.0));
        return std::optional<QByteArray>(replyFor(800, static_cast<int>(std::lround(800 * rho))));
    };
    Rig::choose(rig.startList(), QStringLiteral("10"));
    Rig::choose(rig.endList(), QStringLiteral("20"));
    rig.form->findResonances();
    QVERIFY2(rig.heading().endsWith(QStringLiteral("Lowest SWR 1.16 at 14.200 MHz")),
             qPrintable(rig.heading()));
    // A sweep's report names the same, fitted, minimum.
    rig.click("StepOption_1");
    rig.type(rig.startList(), QStringLiteral("14"));
    rig.type(rig.endList(), QStringLiteral("14.4"));
    rig.form->startSweep();
    QVERIFY(rig.document.analysis().lowestFitted);
    QVERIFY2(rig.heading().endsWith(QStringLiteral("Lowest SWR 1.2 at 14.2 MHz")),
             qPrintable(rig.heading()));
}

void TestTuning::lowestSwrIsOneFrequencyEverywhere_data() {
    QTest::addColumn<int>("shape"); // 0 a resonance, 1 a flat bottom, 2 a glitch
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("search"); // Find Resonances rather than a 1 kHz sweep
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("analysis");
    QTest::addColumn<double>("markerMHz");
    // The fitted minimum, between two points.
    QTest::newRow("a resonance, swept") << 0 << "14"
                                        << "14.4" << false << "Lowest SWR 1.2 at 14.2 MHz"
                                        << "Lowest SWR 1.16 at 14.2000 MHz" << 14.2;
    // Searched, the marker stands on the measured point nearest the fitted minimum (14.19996 MHz):
    // the fine point placed half-way between where the flanks cross, 30 Hz under it.
    QTest::newRow("a resonance, searched") << 0 << "10"
                                           << "20" << true << "Lowest SWR 1.16 at 14.200 MHz"
                                           << "Lowest SWR 1.16 at 14.2000 MHz" << 14.1999;
    // No fit: the middle of the flat bottom's lowest readings.
    QTest::newRow("a flat bottom, swept") << 1 << "14.1"
                                          << "14.3" << false << "Lowest SWR 1.0 at 14.2 MHz"
                                          << "Lowest SWR 1.00 at 14.2000 MHz" << 14.2;
    // Searched, the one fine point on the flat bottom: half-way between where the flanks were
    // found to cross, which the steps at exactly 30 kHz either side leave 0.6 kHz high.
    QTest::newRow("a flat bottom, searched") << 1 << "10"
                                             << "20" << true << "Lowest SWR 1.00 at 14.201 MHz"
                                             << "Lowest SWR 1.00 at 14.2006 MHz" << 14.2006;
    // A lone reading far below its neighbours is a glitch, not the lowest SWR.
    QTest::newRow("a glitch, swept") << 2 << "14"
                                     << "14.1" << false << "Lowest SWR 2.0 at 14.0 MHz"
                                     << "Lowest SWR 2.00 at 14.0000 MHz" << 14.0;
}

void TestTuning::lowestSwrIsOneFrequencyEverywhere() {
    QFETCH(int, shape);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, search);
    QFETCH(QString, report);
    QFETCH(QString, analysis);
    QFETCH(double, markerMHz);
    TuningRig rig;
    rig.reply = shape == 0 ? resonanceAt14_2 : shape == 1 ? flatBottomAt14_2 : glitchAt14_05;
    rig.click("StepOption_1");
    rig.type(rig.startList(), start);
    rig.type(rig.endList(), end);
    if (search)
        rig.form->findResonances();
    else
        rig.form->startSweep();
    QVERIFY2(rig.heading().endsWith(QStringLiteral("   -   ") + report), qPrintable(rig.heading()));
    const AnalysisWindow window(rig.document);
    QVERIFY2(window.text().contains(analysis + u'\n'), qPrintable(window.text()));
    rig.trigger("Menu_MarkLowest");
    QCOMPARE(rig.markerFrequencies().size(), std::size_t(1));
    QCOMPARE(QString::number(rig.markerFrequencies().front(), 'f', 4),
             QString::number(markerMHz, 'f', 4));
}

void TestTuning::windowGrowsWithItsScope() {
    TuningRig rig;
    const QRect designPlot = rig.plot()->geometry();
    QCOMPARE(designPlot, twipsRect(600, 210, 11445, 7605));
    QCOMPARE(rig.child<QWidget>("SweepControls")->pos(), twipsRect(960, 8760, 0, 0).topLeft());
    QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->geometry(),
             twipsRect(960, 10110, 13440, 375));

    rig.form->resize(rig.form->width() * 2, rig.form->height() + 600);
    QCoreApplication::processEvents();
    const QRect grown = rig.plot()->geometry();
    QVERIFY(std::abs(grown.width() - 2 * designPlot.width()) <= 2);
    QVERIFY(grown.height() > designPlot.height() + 500);
    // The frames stay under the scope, the readout line under them, inside the window.
    const QWidget* frame = rig.child<QWidget>("scopeframe");
    const QWidget* controls = rig.child<QWidget>("SweepControls");
    QVERIFY(controls->geometry().top() >= rig.headingLabel()->geometry().bottom());
    QVERIFY(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->geometry().top() >=
            controls->geometry().bottom());
    QVERIFY(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->geometry().bottom() <
            rig.form->centralWidget()->height());
    QVERIFY(frame->geometry().right() < rig.child<QWidget>("OhmsScale")->geometry().left());
    // The graticule is drawn afresh for the new size.
    rig.form->startSweep();
    QVERIFY(rig.gridPixels() > 0);
    const QPointF oneMHz = rig.pixelOf(1, 1);
    QVERIFY(std::abs(oneMHz.x() - (29.0 / 30) / (29 * 32.0 / 30) * grown.width()) < 2);

    // Four markers' table fits under the readout line at the design size: the scope stays as it is.
    rig.form->resize(px(15360), px(11520));
    QCoreApplication::processEvents();
    for (double mhz : {5.0, 10.0, 14.2, 20.0})
        rig.clickOnPlot(mhz);
    QCOMPARE(rig.markerLines().size(), 4);
    QCOMPARE(rig.plot()->geometry(), designPlot);
    QVERIFY(rig.form->findChild<QLabel*>(QStringLiteral("MarkerTable"))->geometry().bottom() <
            rig.form->centralWidget()->height());

    // A 1280 x 720 desktop at 150 %: a window as small as it may be still shows the readout line
    // and four markers' table.
    rig.form->resize(rig.form->minimumSize());
    QCoreApplication::processEvents();
    QVERIFY(rig.form->minimumSize().height() <= 720 - 60);
    QCoreApplication::processEvents();
    const QRect table = rig.form->findChild<QLabel*>(QStringLiteral("MarkerTable"))->geometry();
    QVERIFY(table.height() >= 2 * rig.form->findChild<QLabel*>(QStringLiteral("MarkerTable"))
                                      ->fontMetrics()
                                      .lineSpacing());
    QVERIFY2(table.bottom() < rig.form->centralWidget()->height(),
             qPrintable(QString::number(table.bottom())));
    QVERIFY(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->geometry().bottom() <
            table.top());
}

QTEST_MAIN(TestTuning)
using Answer = UnsavedQuestion::Answer;
Q_DECLARE_METATYPE(UnsavedQuestion::Answer)

void TestTuning::unsavedSweepIsAskedAbout_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("references");
    for (const auto& [action, asked] :
         {std::pair{"range", "change the range"}, std::pair{"band", "change the range"},
          std::pair{"load", "load another sweep"}, std::pair{"find", "find resonances"},
          std::pair{"exit", "quit"}}) {
        QTest::addRow("%s, cancelled", action) << action << Answer::Cancel << asked << false << 0;
        QTest::addRow("%s, discarded", action) << action << Answer::Discard << asked << true << 0;
        QTest::addRow("%s, failed save", action) << action << Answer::Save << asked << false << 0;
        if (QString(action) != "exit")
            QTest::addRow("%s, kept", action)
                << action << Answer::KeepAsReference << asked << true << 1;
    }
}

// A sweep measured and not saved: whatever would replace it asks first. Cancel (or a save that
// does not happen) leaves everything as it was; Discard or Keep as Reference lets it go on.
void TestTuning::unsavedSweepIsAskedAbout() {
    QFETCH(QString, action);
    QFETCH(Answer, answer);
    QFETCH(QString, asked);
    QFETCH(bool, goesOn);
    QFETCH(int, references);
    TuningRig rig;
    rig.unsavedAnswer = answer;
    rig.form->unsavedQuestion().setSave([] { return false; }); // the save dialog cancelled
    rig.trigger("Band_20m");
    rig.click("StepOption_3");
    rig.form->startSweep();
    const int points = rig.form->document().table().pointCount();
    QVERIFY(points > 10);
    QVERIFY(rig.document.unsaved());
    QVERIFY(!rig.document.analysis().dips.empty());
    const int commands = rig.commands();
    QSignalSpy loads(rig.form.get(), &MainWindow::loadRequested);
    QSignalSpy exits(rig.form.get(), &MainWindow::exitRequested);

    if (action == "range")
        rig.type(rig.startList(), QStringLiteral("13.9"));
    else if (action == "band")
        rig.trigger("Band_40m");
    else if (action == "load")
        rig.loadEntry()->trigger();
    else if (action == "find")
        rig.trigger("Menu_FindResonances");
    else
        rig.form->close();
    QCOMPARE(rig.unsavedAsked, QStringList{asked});
    QCOMPARE(static_cast<int>(rig.document.references().references().size()), references);
    if (action == "range" || action == "band") {
        QCOMPARE(rig.heading().contains("from 14 to 14.35 MHz"), !goesOn);
        QCOMPARE(rig.startList()->currentText(),
                 goesOn ? (action == "band" ? " 7" : "13.9") : "14");
        // The new range starts empty: no points and no dip marked.
        QCOMPARE(rig.form->document().table().pointCount(), goesOn ? 0 : points);
        QCOMPARE(rig.document.analysis().dips.empty(), goesOn);
    }
    if (action == "load")
        QCOMPARE(loads.size(), goesOn ? 1 : 0);
    if (action == "find")
        QCOMPARE(rig.commands() > commands, goesOn);
    if (action == "exit")
        QCOMPARE(exits.size(), goesOn ? 1 : 0);
    if (!goesOn)
        QCOMPARE(rig.form->document().table().pointCount(), points);
}

// The sweep of a range left is set aside: going back to that range brings it back, dips and all,
// and the empty range in between shows no dip of it.
void TestTuning::wayBackBringsTheSweepBack() {
    TuningRig rig;
    rig.trigger("Band_20m");
    rig.click("StepOption_3");
    rig.form->startSweep();
    const int points = rig.form->document().table().pointCount();
    const auto dips = rig.document.analysis().dips.size();
    QVERIFY(dips > 0);
    rig.trigger("Band_40m");
    QCOMPARE(rig.form->document().table().pointCount(), 0);
    QVERIFY(!rig.form->controls().linearSelected());
    rig.click("DisplayOption_0");
    QVERIFY(rig.form->controls().linearSelected());
    QVERIFY(rig.form->scope().decorations().dips.empty());
    QCOMPARE(rig.pointPixels(), 0);
    rig.trigger("Menu_PreviousRange");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz"));
    QCOMPARE(rig.form->document().table().pointCount(), points);
    QCOMPARE(rig.document.analysis().dips.size(), dips);
    QVERIFY(rig.pointPixels() > 0);
    QVERIFY(rig.document.unsaved());
    // Shown in the display chosen meanwhile: linear values, SWR 1 and up.
    QVERIFY(rig.document.setup().linear);
    QVERIFY(rig.form->document().table()[0].value >= 1);
    QCOMPARE(rig.unsavedAsked.size(), 1);
}

void TestTuning::rememberedAnswer_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ending");
    QTest::addColumn<int>("askedAgain"); // questions put on the next two replacements
    QTest::addColumn<int>("references");
    QTest::newRow("keep, remembered") << Answer::KeepAsReference << false << 0 << 3;
    QTest::newRow("discard, remembered") << Answer::Discard << false << 0 << 0;
    QTest::newRow("keep is not taken at the end") << Answer::KeepAsReference << true << 2 << 0;
    QTest::newRow("discard is taken at the end too") << Answer::Discard << true << 0 << 0;
    QTest::newRow("cancel is never remembered") << Answer::Cancel << false << 2 << 0;
}

// "Don't ask again" with Keep as Reference or Discard: the answer stays, across runs, and is given
// without a question; but not at the end of the program, where a reference would go too.
void TestTuning::rememberedAnswer() {
    QFETCH(Answer, answer);
    QFETCH(bool, ending);
    QFETCH(int, askedAgain);
    QFETCH(int, references);
    QTemporaryDir dir;
    const QString file = dir.filePath("quendral.ini");
    SweepDocument document;
    {
        AppSettings settings(file);
        int asked = 0;
        UnsavedQuestion question(
            document, settings, nullptr, [&](const QString&, bool offerKeep, bool* dontAsk) {
                ++asked;
                *dontAsk = true;
                return offerKeep || answer != Answer::KeepAsReference ? answer : Answer::Cancel;
            });
        document.storePoint(0, {14.0, 1.5, false, 100.0, 20.0});
        document.pointsSettled();
        question.mayReplace("change the range", ending);
        QCOMPARE(asked, 1);
    }
    AppSettings settings(file);
    int asked = 0;
    UnsavedQuestion question(document, settings, nullptr, [&](const QString&, bool, bool*) {
        ++asked;
        return Answer::Cancel;
    });
    for (int i = 0; i < 2; ++i) {
        document.storePoint(0, {14.0, 1.5, false, 100.0, 20.0});
        document.pointsSettled();
        question.mayReplace("change the range", ending);
    }
    QCOMPARE(asked, askedAgain);
    QCOMPARE(static_cast<int>(document.references().references().size()), references);
}

// The question as the user sees it: what happened, the four ways on, and "Don't ask again".
void TestTuning::questionOffersItsChoices() {
    TuningRig rig;
    rig.form->unsavedQuestion().setAsk(UnsavedQuestion::messageBox(rig.form.get()));
    rig.shortRange();
    rig.form->startSweep();
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->text(), "The sweep on the scope has not been saved since it was measured.");
        QCOMPARE(box->informativeText(), "Save it before you load another sweep?");
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        QVERIFY(box->checkBox());
        QCOMPARE(box->checkBox()->isChecked(), false);
        box->findChild<QAbstractButton*>("KeepButton")->click();
    });
    QSignalSpy loads(rig.form.get(), &MainWindow::loadRequested);
    rig.loadEntry()->trigger();
    QCOMPARE(buttons.size(), 4);
    for (const char* b : {"&Save...", "&Keep as Reference", "&Discard"})
        QVERIFY2(buttons.contains(b), qPrintable(buttons.join(", ")));
    QCOMPARE(loads.size(), 1);
    QCOMPARE(rig.document.references().references().size(), std::size_t(1));
    QVERIFY(!rig.document.unsaved());
}

// A reference of a wider range is drawn over the new range only, not into the margins beside it.
void TestTuning::referenceStaysInsideTheGraticule() {
    TuningRig rig;
    rig.shortRange();
    rig.form->startSweep();
    rig.trigger("Menu_ZoomOut"); // 13.5 to 15.5: the sweep set aside, and kept as a reference first
    rig.unsavedAsked.clear();
    rig.trigger("Menu_PreviousRange");
    rig.form->findChild<QAction*>(QStringLiteral("Menu_KeepReference"))->trigger();
    rig.type(rig.startList(), QStringLiteral("14.4"));
    rig.type(rig.endList(), QStringLiteral("14.6"));
    QCOMPARE(rig.document.references().references().size(), std::size_t(1));
    const QImage withReference = rig.plot()->snapshot().convertToFormat(QImage::Format_RGB32);
    rig.document.clearReferences();
    rig.form->scopeView().drawGraticule(true);
    const QImage without = rig.plot()->snapshot().convertToFormat(QImage::Format_RGB32);
    const int left = rig.pixelOf(14.4, 1).x() - 1;
    const int right = rig.pixelOf(14.6, 1).x() + 1;
    int inside = 0;
    // Under the legend, which names the reference in the top right corner.
    for (int y = rig.pixelOf(14.4, textformat::log10(5)).y(); y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x) {
            if (withReference.pixel(x, y) == without.pixel(x, y))
                continue;
            QVERIFY2(x >= left && x <= right,
                     qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
            ++inside;
        }
    QVERIFY(inside > 0);
}

void TestTuning::cancelledRangeChangeStopsWhatWouldFollow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("drag across the plot") << "drag";
    QTest::newRow("typed range, then Start") << "start";
    QTest::newRow("typed range, then Find Resonances") << "find";
    QTest::newRow("previous range") << "previous";
}

// Cancel on the question keeps the range, and what the range change was for does not happen:
// nothing is sent, the sweep stays, and Previous Range keeps its place.
void TestTuning::cancelledRangeChangeStopsWhatWouldFollow() {
    QFETCH(QString, how);
    TuningRig rig;
    rig.trigger("Band_40m");
    rig.trigger("Band_20m");
    rig.click("StepOption_3");
    rig.form->startSweep();
    const int points = rig.form->document().table().pointCount();
    const int commands = rig.commands();
    rig.unsavedAnswer = Answer::Cancel;
    if (how == "drag") {
        rig.dragOnPlot(14.1, 14.2);
    } else if (how == "previous") {
        rig.trigger("Menu_PreviousRange");
    } else {
        rig.startList()->lineEdit()->setText(QStringLiteral("13.9"));
        rig.trigger(how == "start" ? "Menu_StartSweep" : "Menu_FindResonances");
    }
    QCOMPARE(rig.unsavedAsked, QStringList{"change the range"});
    QCOMPARE(rig.commands(), commands);
    QCOMPARE(rig.form->document().table().pointCount(), points);
    QCOMPARE(rig.heading().left(36), QStringLiteral("Frequency sweep from 14 to 14.35 MHz"));
    QCOMPARE(rig.startList()->currentText(), QStringLiteral("14"));
    // The way back is still there, one step at a time.
    rig.unsavedAnswer = Answer::Discard;
    rig.trigger("Menu_PreviousRange");
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 7 to 7.2 MHz"));
}

// Save and the exports act on the sweep on screen: a range typed and not taken is dropped, not
// taken first (which would set the sweep aside and save an empty one).
void TestTuning::saveActsOnTheSweepOnScreen() {
    TuningRig rig;
    rig.trigger("Band_20m");
    rig.click("StepOption_3");
    rig.form->startSweep();
    const int points = rig.form->document().table().pointCount();
    QSignalSpy saves(rig.form.get(), &MainWindow::saveRequested);
    rig.startList()->lineEdit()->setText(QStringLiteral("13.9"));
    rig.saveEntry()->trigger();
    QCOMPARE(saves.size(), 1);
    QVERIFY(rig.unsavedAsked.isEmpty());
    QCOMPARE(rig.form->document().table().pointCount(), points);
    QCOMPARE(rig.startList()->currentText(), QStringLiteral("14"));
    QCOMPARE(rig.document.setup().startText, QStringLiteral("14"));
}

// The range the window starts with chosen again by a double-click on the frame, while it is in
// force: nothing changes, so nothing is asked.
void TestTuning::noQuestionWhereNothingChanges() {
    TuningRig rig;
    QCOMPARE(rig.heading(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    // A sweep of 1 to 30 MHz, as far as the question is concerned.
    rig.document.storePoint(0, {1.0, 1.5, false, 100.0, 20.0});
    rig.document.pointsSettled();
    QVERIFY(rig.document.unsaved());
    auto* frame = rig.child<QGroupBox>("SweepControlFrame");
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 10, frame->height() / 2));
    QVERIFY(rig.unsavedAsked.isEmpty());
    QCOMPARE(rig.document.details().points().size(), std::size_t(1));
}

#include "tst_tuning.moc"
