// The main window driven through its own controls: the state after load, the range lists, the
// step and display options, the range reset, sweeps from the Start button on a scripted analyser,
// and the frequency readout on the plot.
#include "mainwindow/drawingsurface.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindow/viewmenu.h"
#include "mainwindowrig.h"
#include "numbertext/textformat.h"
#include "settings/appsettings.h"
#include "sweeprig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <memory>

using namespace sweeprig;

using namespace mainwindowrig;

class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void startsAsLoaded();
    void findResonancesFromTheMenu();
    void escEndsTheSearchAmongItsFinePoints();
    void endListFollowsStart_data();
    void endListFollowsStart();
    void endChoiceRedrawsWithHeading();
    void stepOptions_data();
    void stepOptions();
    void doubleClickOnSweepControlResetsTheRange();
    void displayChangeReplotsAndConvertsTheTable_data();
    void displayChangeReplotsAndConvertsTheTable();
    void stopNowFromTheKeyboardMidPass();
    void stopNowFromTheKeyboardInThePause();
    void readoutFollowsThePointer();
    void referencesAreDrawnInTheModeShown();
    void bandsFollowTheChosenPlan();
    void dipsAreMarkedUnlessHidden();
    void drawWithoutHeadingKeepsLabel3();
    void sweepFromTheStartButton();
    void aPassShowsItselfInOrder();
    void stopButtonEndsARepeatingSweepAfterItsPass();
    void listChangeDuringAPassEndsTheSweep();
    void settlingTimeoutKeepsTheSweepOnScreen();
    void secondStartClickIsIgnored();
    void frequencyReadout();
    void desktopKeysTriggerTheFileEntries_data();
    void desktopKeysTriggerTheFileEntries();
};

void TestMainWindow::startsAsLoaded() {
    Rig rig;
    QCOMPARE(Rig::entries(rig.startList()), twoDigitEntries(0, 59));
    QCOMPARE(rig.startList()->currentText(), QStringLiteral(" 1"));
    QCOMPARE(Rig::entries(rig.endList()), twoDigitEntries(2, 60));
    QCOMPARE(rig.endList()->currentText(), QStringLiteral("30"));

    QVERIFY(rig.child<QRadioButton>("StepOption_0")->isChecked());
    QCOMPARE(rig.child<QRadioButton>("StepOption_0")->text(), QStringLiteral("Auto"));
    for (const char* other :
         {"StepOption_1", "StepOption_2", "StepOption_3", "StepOption_4", "StepOption_5"})
        QVERIFY(!rig.child<QRadioButton>(other)->isChecked());
    QCOMPARE(rig.form->controls().stepMHz(), 0.0f);
    QVERIFY(rig.child<QRadioButton>("DisplayOption_1")->isChecked());
    QCOMPARE(rig.child<QRadioButton>("DisplayOption_1")->text(), QStringLiteral("Logarithmic"));
    QVERIFY(!rig.child<QRadioButton>("DisplayOption_0")->isChecked());
    QVERIFY(!rig.child<QCheckBox>("RepeatBox")->isChecked());

    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.stopButton()->isVisible());
    QCOMPARE(rig.stopButton()->geometry(), rig.startButton()->geometry());
    QVERIFY(!rig.saveEntry()->isEnabled());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.passTimeLabel()->isVisible());

    QCOMPARE(rig.headingLabel()->text(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    QCOMPARE(rig.form->scopeView().heading(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    // The logarithmic graticule for 1 to 30 MHz, with nothing plotted on it.
    const UserScale& plot = rig.plot()->userScale();
    QCOMPARE(plot.top, 2.1);
    QCOMPARE(plot.bottom, -0.1);
    QCOMPARE(plot.left, 1 - 29.0 / 30);
    QCOMPARE(plot.right, 30 + 29.0 / 30);
    QCOMPARE(rig.child<DrawingSurface>("OhmsScale")->userScale().right, 15360.0);
    QVERIFY(rig.gridPixels() > 0);
    QCOMPARE(rig.pointPixels(), 0);
    QCOMPARE(rig.form->size(), QSize(1024, 768));
    QVERIFY(rig.link.commands.isEmpty());
}

void TestMainWindow::endListFollowsStart_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("endEntries");
    QTest::addColumn<QString>("end");
    QTest::newRow("45 with end 30") << "45" << twoDigitEntries(46, 60) << "46";
    QTest::newRow("10 with end 30") << "10" << twoDigitEntries(11, 60) << "30";
    QTest::newRow("59") << "59" << QStringList{"60"} << "60";
    QTest::newRow("0 with end 30") << " 0" << twoDigitEntries(1, 60) << "30";
    QTest::newRow("29 with end 30") << "29" << twoDigitEntries(30, 60) << "30";
    QTest::newRow("30 with end 30") << "30" << twoDigitEntries(31, 60) << "31";
}

void TestMainWindow::endListFollowsStart() {
    QFETCH(QString, start);
    QFETCH(QStringList, endEntries);
    QFETCH(QString, end);
    Rig rig;
    Rig::choose(rig.startList(), start);
    QCOMPARE(Rig::entries(rig.endList()), endEntries);
    QCOMPARE(rig.endList()->currentText(), end);
    QVERIFY(rig.startButton()->isVisible());
    const QString heading = QStringLiteral("Frequency sweep from %1 to %2 MHz")
                                .arg(start.trimmed().toInt())
                                .arg(end.trimmed().toInt());
    QCOMPARE(rig.headingLabel()->text(), heading);
    QCOMPARE(rig.plot()->userScale().right,
             end.toDouble() + (end.toDouble() - start.toDouble()) / 30);
}

void TestMainWindow::endChoiceRedrawsWithHeading() {
    Rig rig;
    Rig::choose(rig.endList(), QStringLiteral("40"));
    QCOMPARE(rig.headingLabel()->text(), QStringLiteral("Frequency sweep from 1 to 40 MHz"));
    QVERIFY(rig.startButton()->isVisible());
    QCOMPARE(rig.plot()->userScale().right, 40 + 39.0 / 30);
    QCOMPARE(Rig::entries(rig.endList()), twoDigitEntries(2, 60));
}

void TestMainWindow::stepOptions_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("step");
    QTest::newRow("1 KHz") << "StepOption_1"
                           << "1 KHz" << 0.001f;
    QTest::newRow("5 KHz") << "StepOption_2"
                           << "5 KHz" << 0.005f;
    QTest::newRow("10 KHz") << "StepOption_3"
                            << "10 KHz" << 0.01f;
    QTest::newRow("50 KHz") << "StepOption_4"
                            << "50 KHz" << 0.05f;
    QTest::newRow("100 KHz") << "StepOption_5"
                             << "100 KHz" << 0.1f;
}

void TestMainWindow::stepOptions() {
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(float, step);
    Rig rig;
    auto* button = rig.form->findChild<QRadioButton*>(option);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(rig.form->controls().stepMHz(), step);
    rig.click("StepOption_0");
    QCOMPARE(rig.form->controls().stepMHz(), 0.0f);
    QVERIFY(!button->isChecked());
}

void TestMainWindow::doubleClickOnSweepControlResetsTheRange() {
    Rig rig;
    Rig::choose(rig.startList(), QStringLiteral("20"));
    Rig::choose(rig.endList(), QStringLiteral("40"));
    rig.click("StepOption_4");
    rig.click("DisplayOption_0");
    rig.click("RepeatBox");

    auto* frame = rig.child<QGroupBox>("SweepControlFrame");
    const QPoint free(frame->width() - 10, frame->height() / 2);
    QCOMPARE(frame->childAt(free), nullptr);
    QTest::mouseDClick(frame, Qt::LeftButton, {}, free);

    QCOMPARE(Rig::entries(rig.startList()), twoDigitEntries(0, 59));
    QCOMPARE(rig.startList()->currentText(), QStringLiteral(" 1"));
    QCOMPARE(Rig::entries(rig.endList()), twoDigitEntries(2, 60));
    QCOMPARE(rig.endList()->currentText(), QStringLiteral("30"));
    QCOMPARE(rig.headingLabel()->text(), QStringLiteral("Frequency sweep from 1 to 30 MHz"));
    // The step, display mode and Repeat box stay as they were.
    QCOMPARE(rig.form->controls().stepMHz(), 0.05f);
    QVERIFY(rig.child<QRadioButton>("DisplayOption_0")->isChecked());
    QVERIFY(rig.child<QCheckBox>("RepeatBox")->isChecked());
    QCOMPARE(rig.plot()->userScale().top, 11.0);
}

void TestMainWindow::displayChangeReplotsAndConvertsTheTable_data() {
    QTest::addColumn<int>("changedAtCommand"); // 0: after the pass
    QTest::newRow("after the pass") << 0;
    QTest::newRow("mid-pass") << 5;
}

void TestMainWindow::displayChangeReplotsAndConvertsTheTable() {
    QFETCH(int, changedAtCommand);
    Rig rig;
    rig.shortRange();
    rig.onEvents = [&] {
        if (rig.commands() == changedAtCommand)
            rig.click("DisplayOption_0");
    };
    rig.click("StartButton");
    if (changedAtCommand == 0)
        rig.click("DisplayOption_0");

    // Every point in linear values, the ones before the change included, and all on the scope.
    QCOMPARE(rig.plot()->userScale().top, 11.0);
    QCOMPARE(rig.form->document().table().pointCount(), 11);
    for (int n = 0; n < 11; ++n)
        QCOMPARE(rig.form->document().table()[n].value, 2.0f);
    for (double mhz : {14.0, 14.1, 14.5, 15.0})
        QCOMPARE(rig.pixelAt(mhz, 2.0), qRgb(0, 255, 0));

    rig.click("DisplayOption_1");
    QCOMPARE(rig.plot()->userScale().top, 2.1);
    for (int n = 0; n < 11; ++n)
        QCOMPARE(rig.form->document().table()[n].value, float(std::log10(2.0)));
    for (double mhz : {14.0, 14.5, 15.0})
        QCOMPARE(rig.pixelAt(mhz, std::log10(2.0)), qRgb(0, 255, 0));
    QVERIFY(rig.pixelAt(14.5, 2.0) != qRgb(0, 255, 0));
}

void TestMainWindow::stopNowFromTheKeyboardInThePause() {
    Rig rig;
    QVERIFY(rig.activeRepeatingShortRange());
    QAction* stopNow = rig.child<QAction>("Menu_StopNow");
    bool offered = false;
    rig.onEvents = [&] {
        // In the pause between the passes: no progress shown.
        if (rig.form->measuring() && rig.commands() == ShortPass &&
            rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text().isEmpty()) {
            offered = stopNow->isEnabled();
            QTest::keyClick(rig.form.get(), Qt::Key_Escape);
        }
    };
    QTest::keyClick(rig.form.get(), Qt::Key_F5);

    QVERIFY(offered);
    QCOMPARE(rig.commands(), ShortPass); // no second pass
    QVERIFY(!rig.form->measuring());
    QCOMPARE(rig.form->document().table().pointCount(), 11);
    QVERIFY(rig.headingLabel()->text().contains(QStringLiteral("Lowest SWR")));
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.stopButton()->isVisible());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(!stopNow->isEnabled());
    QVERIFY(rig.startButton()->isVisible());
}

void TestMainWindow::stopNowFromTheKeyboardMidPass() {
    Rig rig;
    QVERIFY(rig.activeRepeatingShortRange());
    QAction* stopNow = rig.child<QAction>("Menu_StopNow");
    QCOMPARE(stopNow->shortcut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(!stopNow->isEnabled());
    QStringList seen;
    rig.onEvents = [&] {
        if (rig.commands() == 3)
            seen << rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text();
        if (rig.commands() == 5) {
            if (!stopNow->isEnabled() || rig.loadEntry()->isEnabled())
                seen << QStringLiteral("not running a pass");
            QTest::keyClick(rig.form.get(), Qt::Key_Escape);
        }
    };
    // What shows the sweep's results follows the points the stopped pass kept.
    QSignalSpy results(&rig.document, &SweepDocument::changed);
    QTest::keyClick(rig.form.get(), Qt::Key_F5);

    QCOMPARE(results.count(), 2); // a new sweep, then the dips of what it kept
    QCOMPARE(rig.document.analysis().lowestSwr, std::optional<double>(2.0));
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].startsWith(QStringLiteral("Sweeping 14.000 MHz: point 1 of 11, ")) &&
                 seen[0].endsWith(" left"),
             qPrintable(seen[0]));
    QCOMPARE(rig.commands(), 5); // nothing more sent
    QCOMPARE(rig.form->document().table().pointCount(), 4);
    QCOMPARE(rig.reporter.messages, QStringList{});
    QVERIFY(!rig.form->measuring());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(rig.saveEntry()->isEnabled());
    QVERIFY(!stopNow->isEnabled());
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.stopButton()->isVisible());
    QVERIFY(rig.startButton()->isVisible());
    QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(), QString());
    QCOMPARE(rig.pixelAt(14.3, std::log10(2.0)), qRgb(0, 255, 0));
}

void TestMainWindow::readoutFollowsThePointer() {
    Rig rig;
    rig.shortRange();
    // Before any sweep: the frequency under the pointer alone, to the pixel.
    QTest::mouseMove(rig.plot(), rig.pixelOf(14.2151, 1));
    QVERIFY2(QRegularExpression(QStringLiteral("^14\\.21[4-6] MHz$"))
                 .match(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text())
                 .hasMatch(),
             qPrintable(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text()));

    rig.click("StartButton");
    QTest::mouseMove(rig.plot(), rig.pixelOf(14.31, 1));
    QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(),
             QStringLiteral("14.300 MHz   SWR 2.00   RL 9.5 dB   |Γ| 0.333   reflected 11.1 %"));
    QTest::mouseMove(rig.form.get(), QPoint(5, rig.form->height() - 5));
    QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(), QString());
    // In the free band under the three frames, wide enough for the longest line.
    const QLabel* line = rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"));
    const QWidget* frame1 = rig.child<QWidget>("SweepControlFrame");
    QVERIFY(line->geometry().top() >= frame1->geometry().bottom());
    QVERIFY(line->geometry().bottom() <= line->parentWidget()->height());
    const QString longest =
        QStringLiteral("14.215 MHz   SWR ≥ 100   RL ≤ 0.2 dB   |Γ| ≥ 0.980   reflected ≥ 96.1 %");
    QVERIFY(line->fontMetrics().horizontalAdvance(longest) < line->width());
}

void TestMainWindow::drawWithoutHeadingKeepsLabel3() {
    Rig rig;
    rig.endList()->setCurrentIndex(rig.endList()->findText(QStringLiteral("40")));
    rig.form->scopeView().setReport(QStringLiteral("the last pass's report"));
    rig.form->scopeView().drawGraticule(false);
    QCOMPARE(rig.form->scopeView().heading(), QStringLiteral("Frequency sweep from 1 to 40 MHz"));
    QCOMPARE(rig.headingLabel()->text(), QStringLiteral("the last pass's report"));
    QCOMPARE(rig.plot()->userScale().right, 40 + 39.0 / 30);
}

// What the engine tells reaches the window in the order the user sees it: the sweep on screen
// stays until the first point comes, the scope is then drawn afresh and each point appears as it
// is measured; Stop Now is offered and the file entries withheld while the pass runs; the report
// line, the file entries and the Start button come at its end.
void TestMainWindow::aPassShowsItselfInOrder() {
    Rig rig;
    rig.shortRange();
    rig.click("StartButton");
    const int firstSweep = rig.pointPixels();
    QVERIFY(firstSweep > 0);
    QAction* stopNow = rig.child<QAction>("Menu_StopNow");
    QList<int> pixels;
    QStringList wrong;
    rig.onEvents = [&] {
        if (!stopNow->isEnabled() || rig.saveEntry()->isEnabled() || rig.loadEntry()->isEnabled())
            wrong << QStringLiteral("after %1 exchanges: not shown as a running pass")
                         .arg(rig.commands());
        pixels << rig.pointPixels();
    };
    rig.click("StartButton");

    QCOMPARE(wrong, QStringList{});
    QCOMPARE(pixels.size(), 1 + 11); // after the settling exchange, then after every point
    QCOMPARE(pixels.first(), firstSweep);
    QVERIFY(pixels.at(1) > 0 && pixels.at(1) < firstSweep);
    for (int k = 2; k < pixels.size(); ++k)
        QVERIFY2(pixels.at(k) >= pixels.at(k - 1), qPrintable(QString::number(k)));
    QCOMPARE(pixels.last(), firstSweep);
    QVERIFY(rig.headingLabel()->text().startsWith(
        QStringLiteral("Frequency sweep from 14 to 15 MHz   -   Lowest SWR 2.0")));
    QVERIFY(rig.saveEntry()->isEnabled());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(!stopNow->isEnabled());
    QVERIFY(rig.startButton()->isVisible());
}

void TestMainWindow::sweepFromTheStartButton() {
    Rig rig;
    rig.shortRange();
    rig.click("DisplayOption_0");
    rig.reply = [](const QByteArray& command, int) {
        return std::optional<QByteArray>(std::abs(commandMHz(command) - 14.3) < 1e-6 ? Swr1_5
                                                                                     : Swr2);
    };
    QStringList wrong;
    rig.onEvents = [&] {
        if (rig.saveEntry()->isEnabled() || rig.loadEntry()->isEnabled())
            wrong << QStringLiteral("file entries enabled during the pass");
        if (!rig.startButton()->isVisible() || rig.stopButton()->isVisible())
            wrong << QStringLiteral("Stop shown in a single pass");
    };
    rig.click("StartButton");

    QCOMPARE(wrong, QStringList{});
    QCOMPARE(rig.reporter.messages, QStringList{});
    QCOMPARE(rig.commands(), ShortPass);
    QCOMPARE(rig.headingLabel()->text(),
             QStringLiteral("Frequency sweep from 14 to 15 MHz   -   Lowest SWR 1.5 at 14.3 MHz"));
    bool number = false;
    const double seconds = rig.passTimeLabel()->text().toDouble(&number);
    QVERIFY2(number && seconds >= 0, qPrintable(rig.passTimeLabel()->text()));
    QVERIFY(rig.saveEntry()->isEnabled());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(rig.startButton()->isVisible());

    const SweepData& table = rig.form->document().table();
    QCOMPARE(table.pointCount(), 11);
    QCOMPARE(table[3].frequencyMHz, 14.3f);
    QCOMPARE(table[3].value, 1.5f);
    QCOMPARE(table[4].value, 2.0f);
    // Each point drawn where its frequency and SWR are.
    QCOMPARE(rig.pixelAt(14.3, 1.5), qRgb(0, 255, 0));
    QCOMPARE(rig.pixelAt(14.8, 2), qRgb(0, 255, 0));
    QVERIFY(rig.pixelAt(14.3, 2) != qRgb(0, 255, 0));
}

void TestMainWindow::stopButtonEndsARepeatingSweepAfterItsPass() {
    Rig rig;
    rig.shortRange();
    rig.click("RepeatBox");
    QStringList wrong;
    rig.onEvents = [&] {
        if (rig.commands() != 5 || !rig.stopButton()->isVisible())
            return;
        if (rig.startButton()->isVisible() || rig.saveEntry()->isEnabled() ||
            !rig.form->measuring())
            wrong << QStringLiteral("not running as a repeating sweep");
        rig.click("StopButton");
    };
    rig.click("StartButton");

    QCOMPARE(wrong, QStringList{});
    QCOMPARE(rig.commands(), ShortPass);
    QCOMPARE(rig.form->document().table().pointCount(), 11);
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.stopButton()->isVisible());
    QVERIFY(rig.saveEntry()->isEnabled());
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(rig.headingLabel()->text().startsWith(
        QStringLiteral("Frequency sweep from 14 to 15 MHz   -   Lowest SWR 2.0")));
}

void TestMainWindow::listChangeDuringAPassEndsTheSweep() {
    Rig rig;
    rig.shortRange();
    rig.click("RepeatBox");
    bool changed = false;
    rig.onEvents = [&] {
        if (rig.commands() == 5 && !changed) {
            changed = true;
            Rig::choose(rig.startList(), QStringLiteral("10"));
        }
    };
    rig.click("StartButton");

    QVERIFY(changed);
    QCOMPARE(rig.commands(), ShortPass);
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(rig.startButton()->isVisible());
    QVERIFY(!rig.stopButton()->isVisible());
    QCOMPARE(rig.endList()->currentText(), QStringLiteral("15"));
    // The pass went on over its own range to its end; then its sweep was set aside under that
    // range, and the new range shows empty, with nothing of the old sweep on it.
    QCOMPARE(rig.form->document().table().pointCount(), 0);
    QCOMPARE(rig.plot()->userScale().left, 10 - 5.0 / 30);
    QCOMPARE(rig.headingLabel()->text(), QStringLiteral("Frequency sweep from 10 to 15 MHz"));
    QCOMPARE(rig.pointPixels(), 0);
    // The way back brings it back, whole and on its own graticule.
    rig.form->findChild<QAction*>(QStringLiteral("Menu_PreviousRange"))->trigger();
    const SweepData& table = rig.form->document().table();
    QCOMPARE(table.pointCount(), 11);
    QCOMPARE(table[10].frequencyMHz, 15.0f);
    QCOMPARE(rig.startList()->currentText(), QStringLiteral("14"));
    QCOMPARE(rig.pixelAt(15.0, std::log10(2.0)), qRgb(0, 255, 0));
    QVERIFY(rig.saveEntry()->isEnabled());
}

void TestMainWindow::settlingTimeoutKeepsTheSweepOnScreen() {
    // A sweep that measures nothing leaves the one on screen, unsaved as it may be.
    Rig rig;
    rig.shortRange();
    rig.click("StartButton");
    const QString report = rig.headingLabel()->text();
    const QString passTime = rig.passTimeLabel()->text();
    QVERIFY(report.contains(QStringLiteral("Lowest SWR")));
    const int pointPixels = rig.pointPixels();
    QVERIFY(pointPixels > 0);

    rig.reply = [](const QByteArray&, int) { return std::nullopt; };
    rig.click("StartButton");

    QCOMPARE(rig.reporter.messages, QStringList{Timeout});
    QCOMPARE(rig.reporter.beeps, 1);
    QCOMPARE(rig.commands(), ShortPass + 1);
    QCOMPARE(rig.headingLabel()->text(), report);
    QCOMPARE(rig.passTimeLabel()->text(), passTime);
    QCOMPARE(rig.pointPixels(), pointPixels);
    QCOMPARE(rig.form->document().table().pointCount(), 11);
    QVERIFY(rig.saveEntry()->isEnabled());
}

void TestMainWindow::secondStartClickIsIgnored() {
    Rig rig;
    rig.shortRange();
    rig.onEvents = [&] {
        if (rig.commands() == 6)
            rig.click("StartButton");
    };
    rig.click("StartButton");
    QCOMPARE(rig.commands(), ShortPass);
    QCOMPARE(rig.form->document().table().pointCount(), 11);
    QCOMPARE(rig.form->document().table()[0].frequencyMHz, 14.0f);
}

void TestMainWindow::frequencyReadout() {
    Rig rig;
    rig.shortRange();
    DrawingSurface* plot = rig.plot();
    auto* flabel = rig.child<QLabel>("CursorLabel");
    QVERIFY(!flabel->isVisible());
    QCOMPARE(flabel->text(), QStringLiteral("60.0"));
    QCOMPARE(flabel->size(), QSize(55, 27));

    const QPoint at = rig.pixelOf(14.237, 1.0);
    const double x = plot->userScale().toUser(at, plot->drawingSize()).x();
    QVERIFY2(std::abs(x - 14.237) < 0.001, qPrintable(QString::number(x)));
    QTest::mousePress(plot, Qt::LeftButton, {}, at);
    QVERIFY(flabel->isVisible());
    QCOMPARE(flabel->text(), QStringLiteral("14.24"));
    // Centred across on the pointer, its top one label height below it.
    QVERIFY2(std::abs(flabel->x() + flabel->width() / 2.0 - at.x()) <= 1,
             qPrintable(QString::number(flabel->x())));
    QVERIFY2(std::abs(flabel->y() - (at.y() + flabel->height())) <= 1,
             qPrintable(QString::number(flabel->y())));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, at);
    QVERIFY(!flabel->isVisible());

    // Other buttons, and presses in the margins, show nothing.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(plot, button, {}, at);
        QVERIFY(!flabel->isVisible());
        QTest::mouseRelease(plot, button, {}, at);
    }
    for (const double margin : {13.98, 15.02}) {
        QTest::mousePress(plot, Qt::LeftButton, {}, rig.pixelOf(margin, 1.0));
        QVERIFY2(!flabel->isVisible(), qPrintable(QString::number(margin)));
        QTest::mouseRelease(plot, Qt::LeftButton, {}, rig.pixelOf(margin, 1.0));
    }

    // A right-button release while the left is held hides the readout.
    QTest::mousePress(plot, Qt::LeftButton, {}, at);
    QVERIFY(flabel->isVisible());
    QTest::mousePress(plot, Qt::RightButton, {}, at);
    QVERIFY(flabel->isVisible());
    QTest::mouseRelease(plot, Qt::RightButton, {}, at);
    QVERIFY(!flabel->isVisible());
    QTest::mouseRelease(plot, Qt::LeftButton, {}, at);

    // After a range change the press is tested against the new range and placed in its scale.
    Rig::choose(rig.endList(), QStringLiteral("20"));
    const QPoint later = rig.pixelOf(19.5, 1.5);
    QTest::mousePress(plot, Qt::LeftButton, {}, later);
    QVERIFY(flabel->isVisible());
    const double laterX = plot->userScale().toUser(later, plot->drawingSize()).x();
    QCOMPARE(flabel->text(), textformat::formatPattern(laterX, u"0.00"));
    QVERIFY(std::abs(flabel->y() - (later.y() + flabel->height())) <= 1);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, later);
}

void TestMainWindow::desktopKeysTriggerTheFileEntries_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Ctrl+O loads") << QKeySequence(Qt::CTRL | Qt::Key_O) << "Menu_FileLoad";
    QTest::newRow("Ctrl+S saves") << QKeySequence(Qt::CTRL | Qt::Key_S) << "Menu_FileSave";
    QTest::newRow("Ctrl+Q exits") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "Menu_Exit";
}

void TestMainWindow::desktopKeysTriggerTheFileEntries() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, entry);
    Rig rig;
    QAction* action = rig.child<QAction>(qPrintable(entry));
    QCOMPARE(action->shortcut(), keys);
    // Whether an entry is enabled is the window's own rule; here only the keys are in question.
    action->setEnabled(true);
    QSignalSpy triggered(action, &QAction::triggered);
    rig.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.form.get()));
    QTest::keySequence(rig.form.get(), keys);
    QCOMPARE(triggered.size(), 1);
}

namespace {
// Pixels of the plot near a reference's colour, blended with the cyan where the line is thin.
int referencePixels(const QImage& plot, QRgb colour, int fromY = 0, int toY = -1) {
    const QImage image = plot.convertToFormat(QImage::Format_RGB32);
    if (toY < 0)
        toY = image.height();
    int n = 0;
    for (int y = std::max(0, fromY); y < std::min(toY, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += std::abs(qRed(c) - qRed(colour)) < 40 &&
                 std::abs(qGreen(c) - qGreen(colour)) < 40 &&
                 std::abs(qBlue(c) - qBlue(colour)) < 40;
        }
    return n;
}
} // namespace

void TestMainWindow::referencesAreDrawnInTheModeShown() {
    Rig rig;
    rig.shortRange();
    QAction* keep = rig.child<QAction>("Menu_KeepReference");
    QVERIFY(!keep->isEnabled()); // nothing to keep yet
    rig.click("StartButton");
    QVERIFY(keep->isEnabled());
    keep->trigger();
    QCOMPARE(rig.form->document().references().references().size(), std::size_t(1));
    QVERIFY(rig.form->document().references().references()[0].name.startsWith(
        QStringLiteral("Sweep ")));
    const QRgb blue = qRgb(0, 0, 255);

    // A second sweep at SWR 3: the reference stays at SWR 2 under it, through the pass's redraw.
    rig.reply = [](const QByteArray&, int) { return std::optional<QByteArray>(Swr3); };
    rig.click("StartButton");
    const int atSwr2 = rig.pixelOf(14.5, std::log10(2.0)).y();
    QVERIFY(referencePixels(rig.plot()->snapshot(), blue, atSwr2 - 1, atSwr2 + 2) > 300);
    QCOMPARE(rig.pixelAt(14.5, std::log10(3.0)), qRgb(0, 255, 0));

    // In linear mode it moves to SWR 2 on the linear scale.
    rig.click("DisplayOption_0");
    const int linearSwr2 = rig.pixelOf(14.5, 2.0).y();
    QVERIFY(referencePixels(rig.plot()->snapshot(), blue, linearSwr2 - 1, linearSwr2 + 2) > 300);
    QVERIFY(referencePixels(rig.plot()->snapshot(), blue, atSwr2 - 1, atSwr2 + 2) < 50);

    keep->trigger();
    QVERIFY(referencePixels(rig.plot()->snapshot(), qRgb(255, 0, 255)) > 300);
    rig.child<QAction>("Menu_ClearReferences")->trigger();
    QVERIFY(rig.form->document().references().empty());
    QVERIFY(referencePixels(rig.plot()->snapshot(), blue) < 50);
    QCOMPARE(rig.pixelAt(14.5, 3.0), qRgb(0, 255, 0)); // the live points stay
}

void TestMainWindow::bandsFollowTheChosenPlan() {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("quendral.ini"));
    const QRgb shade = qRgb(128, 224, 224);
    {
        Rig rig(settingsFile);
        Rig::choose(rig.startList(), QStringLiteral(" 3"));
        Rig::choose(rig.endList(), QStringLiteral(" 4"));
        QVERIFY(rig.child<QAction>("Menu_BandPlan_1")->isChecked());
        QVERIFY(!rig.child<QAction>("Menu_ShowBands")->isChecked());
        QCOMPARE(rig.pixelAt(3.85, 0.9), qRgb(0, 192, 192));
        rig.child<QAction>("Menu_ShowBands")->trigger();
        // Region 1 ends 80 m at 3.8 MHz, Region 2 at 4.0 MHz.
        QCOMPARE(rig.pixelAt(3.65, 0.9), shade);
        QCOMPARE(rig.pixelAt(3.85, 0.9), qRgb(0, 192, 192));
        rig.child<QAction>("Menu_BandPlan_2")->trigger();
        QCOMPARE(rig.pixelAt(3.85, 0.9), shade);
        // A new range shades its own bands.
        Rig::choose(rig.endList(), QStringLiteral(" 8"));
        QCOMPARE(rig.pixelAt(7.25, 0.9), shade);
        QCOMPARE(rig.pixelAt(6.2, 0.9), qRgb(0, 192, 192));
    }
    Rig again(settingsFile); // the plan chosen is remembered
    QVERIFY(again.child<QAction>("Menu_BandPlan_2")->isChecked());
    QVERIFY(!again.child<QAction>("Menu_BandPlan_1")->isChecked());
}

void TestMainWindow::dipsAreMarkedUnlessHidden() {
    Rig rig;
    rig.shortRange();
    // Readings of a full scale, fine enough for a dip of SWR 1.5 in SWR 2 to stand out.
    rig.reply = [](const QByteArray& command, int) {
        return std::optional<QByteArray>(
            std::abs(commandMHz(command) - 14.3) < 0.01 ? replyFor(1000, 200) : replyFor(900, 300));
    };
    QVERIFY(rig.child<QAction>("Menu_ShowDips")->isChecked());
    rig.click("StartButton");
    // A ring around the dip: dark pixels near it, none far from it.
    const QImage marked = rig.plot()->snapshot();
    const QPoint dip = rig.pixelOf(14.3, std::log10(1.5));
    QCOMPARE(referencePixels(marked.copy(dip.x() - 8, dip.y() - 8, 17, 17), qRgb(0, 0, 0)) > 10,
             true);
    QVERIFY(referencePixels(marked, qRgb(0, 0, 0)) > 100); // the label's text

    rig.child<QAction>("Menu_ShowDips")->trigger();
    QCOMPARE(referencePixels(rig.plot()->snapshot(), qRgb(0, 0, 0)), 0);
    QCOMPARE(rig.pixelAt(14.3, std::log10(1.5)), qRgb(0, 255, 0));
}

namespace {
// One dip at 14.2 MHz, flat at the bottom over 10 kHz, 2:1 from 30 to 60 kHz either side.
std::optional<QByteArray> dipAt14200(const QByteArray& command, int) {
    const double off = std::abs(commandMHz(command) - 14.2);
    return off < 0.0055 ? Swr1
           : off < 0.03 ? Swr1_5
           : off < 0.06 ? Swr2
           : off < 0.12 ? Swr3
                        : Swr10;
}
// The coarse pass over 10 to 20 MHz at the automatic 10 kHz step: settling exchange and points.
constexpr int CoarseCommands = 1 + 1001;

// The main window, active, on the dip's analyser over 10 to 20 MHz.
bool readyToSearch(Rig& rig) {
    rig.reply = dipAt14200;
    rig.form->activateWindow();
    if (!QTest::qWaitForWindowActive(rig.form.get()))
        return false;
    Rig::choose(rig.startList(), QStringLiteral("10"));
    Rig::choose(rig.endList(), QStringLiteral("20"));
    return true;
}

bool inFrequencyOrder(const SweepData& table) {
    for (int n = 1; n < table.pointCount(); ++n)
        if (!(table[n - 1].frequencyMHz < table[n].frequencyMHz))
            return false;
    return true;
}
} // namespace

void TestMainWindow::findResonancesFromTheMenu() {
    Rig rig;
    QVERIFY(readyToSearch(rig));
    rig.click(
        "StepOption_3"); // the search's coarse pass takes the automatic step whatever is chosen
    QCOMPARE(rig.child<QAction>("Menu_FindResonances")->shortcut(), QKeySequence(Qt::Key_F6));
    QSignalSpy analysis(rig.form.get(), &MainWindow::analysisRequested);

    QTest::keyClick(rig.form.get(), Qt::Key_F6);

    QCOMPARE(analysis.size(), 1);
    // The flat bottom fits no resonance: the lowest SWR is the fine point placed on it, half-way
    // between where the flanks were found to cross 1.86:1.
    QVERIFY2(rig.headingLabel()->text().endsWith(QStringLiteral("Lowest SWR 1.00 at 14.201 MHz")),
             qPrintable(rig.headingLabel()->text()));
    // After a settling exchange, a few points at the dip only: each flank's crossing bisected three
    // times, five across the bottom; no flank pairs for a dip without a fit. Merged into the table
    // in order: nine coarse points from 14.16 to 14.24 MHz, and the eleven fine ones among them.
    QCOMPARE(rig.commands(), CoarseCommands + 1 + 11);
    const SweepData& table = rig.form->document().table();
    QVERIFY(inFrequencyOrder(table));
    QCOMPARE(table.pointCount(), 1001 + 11);
    int nearDip = 0;
    for (int n = 0; n < table.pointCount(); ++n)
        nearDip += std::abs(table[n].frequencyMHz - 14.2f) < 0.045f;
    QCOMPARE(nearDip, 9 + 11);
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(!rig.child<QAction>("Menu_StopNow")->isEnabled());
    QCOMPARE(rig.reporter.messages, QStringList{});
}

void TestMainWindow::escEndsTheSearchAmongItsFinePoints() {
    Rig rig;
    QVERIFY(readyToSearch(rig));
    QSignalSpy analysis(rig.form.get(), &MainWindow::analysisRequested);
    // The settling exchange of the first fine stretch, then ten fine points.
    const int stopAt = CoarseCommands + 1 + 10;
    QString progress;
    rig.onEvents = [&] {
        if (rig.commands() == stopAt) {
            progress = rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text();
            QTest::keyClick(rig.form.get(), Qt::Key_Escape);
        }
    };
    QTest::keyClick(rig.form.get(), Qt::Key_F6);

    QVERIFY2(progress.startsWith(QStringLiteral("Sweeping 14.")) &&
                 progress.endsWith(QStringLiteral(" left")),
             qPrintable(progress));
    QCOMPARE(rig.commands(), stopAt); // nothing more sent
    QCOMPARE(analysis.size(), 0);
    QCOMPARE(rig.reporter.messages, QStringList{});
    // The coarse pass and the fine points measured so far stay, in order.
    QVERIFY(inFrequencyOrder(rig.form->document().table()));
    QVERIFY(rig.form->document().table().pointCount() >= 1001 + 10 - 3);
    QVERIFY(rig.loadEntry()->isEnabled());
    QVERIFY(!rig.child<QAction>("Menu_StopNow")->isEnabled());
    QVERIFY(!rig.form->measuring());
    QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(), QString());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
