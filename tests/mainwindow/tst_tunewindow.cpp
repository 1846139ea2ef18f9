// Tune through the real windows: F8, the Tune window's readout and fields, Esc, the controls held
// while it runs, View > Tone. The simulated dipole on the link's virtual clock, paced as the line.
#include "mainwindow/tunecommands.h"
#include "mainwindowrig.h"
#include "sim/simulatedlink.h"
#include "tone/toneplayer.h"
#include "tune/widgets/tunewindow.h"

#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

struct TuneRig {
    SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Dipole), true, 9};
    SimulatedLink link{simulator, {.paced = true, .virtualClock = true}};
    SilentReporter reporter;
    AnalyserSession analyser{link, reporter};
    mainwindowrig::Window window;
    std::function<void(const TuneUpdate&)> onUpdate;
    QList<TuneUpdate> updates;

    explicit TuneRig(const QString& settingsFile = {}) : window(analyser, settingsFile) {
        analyser.setEventPump([] { QCoreApplication::processEvents(); });
        analyser.setEventWaiter([this](int msecs) {
            QCoreApplication::processEvents();
            link.waitForMore(msecs);
        });
        QObject::connect(&window.form->engine(), &SweepEngine::tuneUpdated,
                         [this](const TuneUpdate& u) {
                             updates << u;
                             if (onUpdate)
                                 onUpdate(u);
                         });
    }
    MainWindow& form() const { return *window.form; }
    TuneWindow& tuneWindow() const { return *form().tuneCommands().window(); }
    template <typename T> T* child(const char* name) const {
        return form().findChild<T*>(QString::fromLatin1(name));
    }
    // 20 m from the Band menu, swept at the automatic step.
    void sweep20m() const {
        child<QAction>("Band_20m")->trigger();
        child<QAction>("Menu_StartSweep")->trigger();
    }
};

} // namespace

class TestTuneWindow : public QObject {
    Q_OBJECT
  private slots:
    void f8FollowsAndEscEnds();
    void theTargetTypedIsAimedAt();
    void closingTheWindowEndsTune();
    void digitsReadFromAcrossTheRoom();
    void toneIsOffUntilChosenAndRemembered();
};

void TestTuneWindow::f8FollowsAndEscEnds() {
    TuneRig rig;
    rig.sweep20m();
    rig.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.form()));
    bool heldWhileRunning = false;
    bool stopOffered = false;
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.updates.size() != 20)
            return;
        heldWhileRunning = !rig.child<QComboBox>("StartList")->isEnabled() &&
                           !rig.child<QComboBox>("EndList")->isEnabled() &&
                           !rig.child<QRadioButton>("StepOption_1")->isEnabled();
        stopOffered = rig.child<QAction>("Menu_StopNow")->isEnabled() &&
                      rig.tuneWindow().stopButton()->isEnabled() && rig.tuneWindow().isVisible();
        // Esc in the Tune window, where the keys are while it runs.
        QTest::keyClick(&rig.tuneWindow(), Qt::Key_Escape);
    };
    const qsizetype sentBefore = rig.link.commands().size();
    QTest::keyClick(&rig.form(), Qt::Key_F8);
    QVERIFY(heldWhileRunning);
    QVERIFY(stopOffered);
    // Esc ended it at once: the twentieth update was the last.
    QCOMPARE(rig.updates.size(), 20);
    QVERIFY(rig.link.commands().size() > sentBefore);
    QVERIFY(!rig.form().measuring());
    QVERIFY(rig.child<QComboBox>("StartList")->isEnabled());
    QVERIFY(rig.child<QRadioButton>("StepOption_1")->isEnabled());
    QVERIFY(!rig.tuneWindow().stopButton()->isEnabled());
    // The readout shows the last update: the dipole at rest at 14.2 MHz, in the middle of 20 m.
    const QString shown = rig.tuneWindow().frequencyLabel()->text();
    QVERIFY2(shown == QStringLiteral("14.200 MHz") || shown == QStringLiteral("14.199 MHz") ||
                 shown == QStringLiteral("14.201 MHz"),
             qPrintable(shown));
    QCOMPARE(rig.tuneWindow().readout().advice, QStringLiteral("Lengthen by 0.2 %"));
}

void TestTuneWindow::theTargetTypedIsAimedAt() {
    TuneRig rig;
    rig.sweep20m();
    QLineEdit* target = rig.tuneWindow().targetField();
    target->setText(QStringLiteral("14,3"));
    QLineEdit* element = rig.tuneWindow().elementField();
    element->setText(QStringLiteral("5.05"));
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.updates.size() == 10)
            rig.form().engine().stop();
    };
    rig.form().tune();
    QCOMPARE(rig.updates.last().targetMHz, 14.3);
    // 14.2 / 14.3 - 1 = -0.70 %: 3.5 cm off 5.05 m.
    QCOMPARE(rig.tuneWindow().readout().advice, QStringLiteral("Shorten by 0.7 %"));
    QCOMPARE(rig.tuneWindow().readout().cut, QStringLiteral("Cut 3.5 cm"));
}

void TestTuneWindow::closingTheWindowEndsTune() {
    TuneRig rig;
    rig.sweep20m();
    rig.onUpdate = [&](const TuneUpdate&) {
        if (rig.updates.size() == 3)
            rig.tuneWindow().close();
    };
    rig.form().tune();
    QCOMPARE(rig.updates.size(), 3);
    QVERIFY(!rig.tuneWindow().isVisible());
    QVERIFY(!rig.form().measuring());
}

void TestTuneWindow::digitsReadFromAcrossTheRoom() {
    TuneRig rig;
    TuneWindow& window = rig.tuneWindow();
    for (const QSize size : {QSize(720, 560), QSize(1600, 1000), QSize(400, 300)}) {
        window.resize(size);
        window.show();
        QCoreApplication::processEvents();
        const QFont font = window.frequencyLabel()->font();
        QVERIFY2(
            font.pixelSize() * 8 >= window.height(),
            qPrintable(QStringLiteral("%1 px in %2").arg(font.pixelSize()).arg(window.height())));
        // And the whole frequency fits across.
        window.frequencyLabel()->setText(QStringLiteral("14.183 MHz"));
        QVERIFY(QFontMetrics(font).horizontalAdvance(QStringLiteral("14.183 MHz ↑")) <=
                window.width());
    }
    QVERIFY(window.windowFlags() & Qt::Window);
}

void TestTuneWindow::toneIsOffUntilChosenAndRemembered() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("quendral.ini"));
    {
        TuneRig rig(file);
        QAction* tone = rig.child<QAction>("Menu_Tone");
        QVERIFY(tone->isCheckable());
        QVERIFY(!tone->isChecked());
        QVERIFY(rig.child<QAction>("Menu_ToneAtTarget")->isChecked());
        tone->trigger();
        rig.child<QAction>("Menu_ToneAtResonance")->trigger();
        // Not heard until Tune runs.
        QVERIFY(!rig.form().tuneCommands().tone().isEnabled());
    }
    TuneRig again(file);
    QVERIFY(again.child<QAction>("Menu_Tone")->isChecked());
    QVERIFY(again.child<QAction>("Menu_ToneAtResonance")->isChecked());
    // Turned on while Tune runs and off after; with no sound device here, Tune goes on, and the
    // Tune window says why it is not heard.
    bool enabledWhileTuning = false;
    bool heardOrTold = false;
    again.onUpdate = [&](const TuneUpdate&) {
        const TonePlayer& tone = again.form().tuneCommands().tone();
        enabledWhileTuning = tone.isEnabled();
        heardOrTold =
            tone.isPlaying() || (!tone.problem().isEmpty() &&
                                 again.tuneWindow().noticeLabel()->text() == tone.problem());
        if (again.updates.size() == 5)
            again.form().engine().stop();
    };
    again.sweep20m();
    again.form().tune();
    QCOMPARE(again.updates.size(), 5);
    QVERIFY(enabledWhileTuning);
    QVERIFY(heardOrTold);
    QVERIFY(!again.form().tuneCommands().tone().isEnabled());
}

QTEST_MAIN(TestTuneWindow)
#include "tst_tunewindow.moc"
