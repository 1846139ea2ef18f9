/*
 * Drives the diagnostic window through its buttons and text box against a scripted analyser, then
 * checks the commands sent, the log lines, the needle position and the messages reported. A click
 * on Set Frequency turns the box text into an eight-digit hexadecimal word that goes out twice:
 * the first reply only settles the analyser, the second is logged and moves the needle. Tests
 * share no state; those with a session build a Rig first and a Window on it second, so the window
 * goes before the session it uses. The last test needs no session and samples the painted pixels
 * of a bare gauge.
 */
#include "diagnostic/meterface.h"
#include "diagnostic/widgets/diagnosticwindow.h"
#include "diagnostic/widgets/metergauge.h"
#include "link/analysersession.h"
#include "scriptedlink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {
// Expected log lines carry trailing blanks up to 100 characters, so an exact comparison also
// checks the padding. Longer text would pass through uncut.
QString line100(const QString& text) {
    return text.leftJustified(100, u' ');
}

// An analyser session on a scripted analyser: `reply` answers command number `index` (nothing is
// silence).
struct Rig {
    // The index counts commands from 0, two to a complete exchange: 0 and 1 belong to the first, 2
    // and 3 to the second. The default reply reads 00CD0000, as 205 is CD in hexadecimal.
    std::function<std::optional<QByteArray>(int index)> reply = [](int) {
        return replyFor(205, 0);
    };
    // Looks up `reply` when a command arrives, so a test may assign a new function after
    // construction or between exchanges. It captures `this`, so a Rig must stay where it was
    // built.
    ScriptedLink link{[this](const QByteArray&, int index) { return reply(index); }};
    RecordingReporter reporter;
    // Declared after the link and the reporter because it is built on both: members are
    // constructed in this order and destroyed in reverse.
    AnalyserSession analyser{link, reporter};
    Rig() { analyser.setPortCaption(QStringLiteral(" - Port COM1 Active")); }
};

// Owns a shown window and reaches its widgets by object name. Renaming a widget makes findChild()
// return null here, so the names are part of what these tests rely on.
struct Window {
    explicit Window(AnalyserSession& analyser) : w(new DiagnosticWindow(analyser)) {
        w->show();
        // A failure here returns from the constructor alone; it is recorded, and the calling test
        // carries on.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    ~Window() { delete w; }
    template <typename T> T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    QListWidget* list() const { return child<QListWidget>("Log"); }
    QLineEdit* freq() const { return child<QLineEdit>("FrequencyBox"); }
    MeterGauge* gauge() const { return child<MeterGauge>("Meter"); }
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    void click(const char* button) const {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // Types as a user would. The box starts out holding "1", so without clear() typing 14 would
    // give 114. Empty text sends no keys and leaves the box empty.
    void setFrequency(const QString& text) const {
        freq()->clear();
        QTest::keyClicks(freq(), text);
        click("SetFrequencyButton");
    }
    // Becomes null if the window deletes itself after a close, which makes the delete in the
    // destructor a no-op instead of a second deletion.
    QPointer<DiagnosticWindow> w;
};
} // namespace

class TestDiagnosticWindow : public QObject {
    Q_OBJECT
  private slots:
    void startsAsLoaded();
    void exchanges_data();
    void exchanges();
    void frequencyText_data();
    void frequencyText();
    void refusesAFrequencyBeyondTheWord_data();
    void refusesAFrequencyBeyondTheWord();
    void exchangeWithoutAPositionLeavesTheNeedle_data();
    void exchangeWithoutAPositionLeavesTheNeedle();
    void logKeepsTwentyLinesOrTwentyOneAfterATimeout();
    void lateReplyIsDroppedWithANoteLine();
    void clear_data();
    void clear();
    void exitHidesAndKeepsEverything();
    void escapePressesExit();
    void closeFromTheTitleBarLetsTheWindowGo();
    void closeByTheProgramIsNotLeaving();
    void needleIsPaintedOnItsRay_data();
    void needleIsPaintedOnItsRay();
};

void TestDiagnosticWindow::startsAsLoaded() {
    Rig rig;
    Window win(rig.analyser);
    QCOMPARE(win.w->windowTitle(),
             QStringLiteral("Tovrask Quendral - Diagnostic Mode - Port COM1 Active"));
    QCOMPARE(win.w->size(), QSize(1016, 402));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(win.w->minimumSize(), win.w->maximumSize());
    QVERIFY(
        !(win.w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!win.w->windowIcon().isNull());
    QCOMPARE(win.list()->count(), 0);
    QCOMPARE(win.freq()->text(), QStringLiteral("1"));
    // The resting position is also where an SWR of 1.0 puts the needle, so a test that must see it
    // move needs a different reply.
    QCOMPARE(win.gauge()->value(), 27);
    const QString heading = win.child<QLabel>("ColumnHeadings")->text();
    QCOMPARE(heading, QStringLiteral("To PIC     From PIC    V Forward   V Reverse     SWR"));
    QCOMPARE(win.child<QPushButton>("SetFrequencyButton")->text(), QStringLiteral("Set Frequency"));
    QCOMPARE(win.child<QPushButton>("ClearButton")->text(), QStringLiteral("Clear"));
    QCOMPARE(win.child<QPushButton>("ExitButton")->text(), QStringLiteral("E&xit"));
    // Opening the window must not send anything to the analyser by itself.
    QVERIFY(rig.link.commands.isEmpty());
}

// The rows fit millivolts = count * 5000 / 1024, cut to whole numbers, and SWR = (forward +
// reverse) / (forward - reverse) taken on those millivolts. Counts 205 and 41 give 1000 and 200
// mV, so 1200 / 800 = 1.5. Counts 103 and 102 give 502 and 498 mV, so 1000 / 4 = 250.
void TestDiagnosticWindow::exchanges_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("needle");
    QTest::newRow("1000 mV forward, 0 reverse")
        << replyFor(205, 0) << line100("016C16C2   00CD0000      1000 mV        0 mV     1.0")
        << 27;
    QTest::newRow("SWR 1.5") << replyFor(205, 41)
                             << line100("016C16C2   00CD0029      1000 mV      200 mV     1.5")
                             << 33;
    QTest::newRow("SWR 250") << replyFor(103, 102)
                             << line100("016C16C2   00670066       502 mV      498 mV    >100")
                             << 74;
    // Equal readings leave no difference to divide by; the line shows >100 and the needle goes to
    // the same place as for an SWR of 250.
    QTest::newRow("no readings at all")
        << replyFor(0, 0) << line100("016C16C2   00000000         0 mV        0 mV    >100") << 74;
    // The log shows the reply in the case it arrived in, while the values come out as for
    // upper-case digits.
    QTest::newRow("lower-case reply")
        << QByteArray("00cd0029") << line100("016C16C2   00cd0029      1000 mV      200 mV     1.5")
        << 33;
}

void TestDiagnosticWindow::exchanges() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, line);
    QFETCH(int, needle);
    Rig rig;
    // The first reply only settles the analyser; it must not reach the log.
    rig.reply = [&](int index) { return index == 0 ? replyFor(999, 1) : reply; };
    Window win(rig.analyser);
    win.click("SetFrequencyButton");
    // The untouched box holds 1 MHz, whose word is 016C16C2.
    QCOMPARE(rig.link.commands, (QByteArrayList{"016C16C2", "016C16C2"}));
    QCOMPARE(win.lines(), QStringList{line});
    QCOMPARE(win.gauge()->value(), needle);
    QVERIFY(rig.reporter.messages.isEmpty());
}

void TestDiagnosticWindow::frequencyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("14.2 MHz") << "14.2" << QByteArray("14320FF6");
    QTest::newRow("leading blanks, trailing letters") << "  14.2 MHz" << QByteArray("14320FF6");
    QTest::newRow("empty") << "" << QByteArray("00000000");
    QTest::newRow("not a number") << "abc" << QByteArray("00000000");
}

void TestDiagnosticWindow::frequencyText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, word);
    Rig rig;
    Window win(rig.analyser);
    win.setFrequency(text);
    QCOMPARE(rig.link.commands, (QByteArrayList{word, word}));
    QCOMPARE(win.lines().size(), 1);
    QVERIFY(win.lines().front().startsWith(QString::fromLatin1(word + "   00CD0000")));
}

// With 23860930 per MHz, 90 MHz comes to 2147483700, just above 2147483647, the largest signed
// 32-bit value. The second row is far beyond that and also covers exponent notation.
void TestDiagnosticWindow::refusesAFrequencyBeyondTheWord_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("90 MHz") << "90";
    QTest::newRow("a thousand GHz") << "1e6";
}

void TestDiagnosticWindow::refusesAFrequencyBeyondTheWord() {
    QFETCH(QString, text);
    Rig rig;
    Window win(rig.analyser);
    // A good exchange first puts a line in the log, so the later comparison would notice a line
    // lost as well as one added. The command list is then emptied to count just what the refused
    // text sends.
    win.setFrequency(QStringLiteral("2.5"));
    rig.link.commands.clear();
    const QStringList before = win.lines();
    const int needle = win.gauge()->value();

    win.setFrequency(text);
    QVERIFY(rig.link.commands.isEmpty());
    QCOMPARE(rig.reporter.messages.size(), 1);
    QVERIFY(rig.reporter.messages.front().contains(u"nothing was sent"));
    QCOMPARE(win.lines(), before);
    QCOMPARE(win.gauge()->value(), needle);
    QVERIFY(win.w->isVisible());
}

// The command counts include the two from the first, good exchange: 4 means that both commands of
// the second went out, 3 that it stopped after the settling one. In the first row the settling
// reply is just as malformed, yet one message is expected, so its content goes unchecked.
void TestDiagnosticWindow::exchangeWithoutAPositionLeavesTheNeedle_data() {
    QTest::addColumn<QByteArray>(
        "reply"); // to both commands of the second exchange; empty is silence
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("line"); // the line the exchange adds, if any
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("beeps");
    // The measured reply is not hexadecimal: the line keeps the word only.
    QTest::newRow("invalid reply")
        << QByteArray("12g40000") << 4 << line100(QStringLiteral("016C16C2"))
        << QStringList{QStringLiteral("Invalid hex string 12G4")} << 0;
    // 319995 mV against 319990 mV: an SWR near 128000, past the reach of every row.
    QTest::newRow("SWR beyond every row")
        << QByteArray("FFFFFFFE") << 4
        << line100(QStringLiteral("016C16C2   FFFFFFFE    319995 mV   319990 mV    >100"))
        << QStringList{} << 0;
    // The settling reply never comes: the measured command never goes out and nothing is logged.
    QTest::newRow("silent at the settling exchange")
        << QByteArray() << 3 << QString()
        << QStringList{QStringLiteral("Timeout on response from PIC")} << 1;
}

void TestDiagnosticWindow::exchangeWithoutAPositionLeavesTheNeedle() {
    QFETCH(QByteArray, reply);
    QFETCH(int, commands);
    QFETCH(QString, line);
    QFETCH(QStringList, messages);
    QFETCH(int, beeps);
    Rig rig;
    int exchange = 1;
    // The lambda captures by reference, so changing `exchange` below switches the script without
    // replacing it.
    rig.reply = [&](int) -> std::optional<QByteArray> {
        if (exchange != 2)
            return replyFor(205, 41);
        if (reply.isEmpty())
            return std::nullopt;
        return reply;
    };
    Window win(rig.analyser);
    win.click("SetFrequencyButton");
    // The needle must first leave its resting position of 27; otherwise a reset to rest could not
    // be told from a needle left alone.
    QCOMPARE(win.gauge()->value(), 33);
    QStringList lines = win.lines();

    exchange = 2;
    win.click("SetFrequencyButton");
    QCOMPARE(rig.link.commands.size(), commands);
    QCOMPARE(rig.reporter.messages, messages);
    QCOMPARE(rig.reporter.beeps, beeps);
    // A null string stands for no added line, as opposed to a line that is present but blank.
    if (!line.isNull())
        lines << line;
    QCOMPARE(win.lines(), lines);
    QCOMPARE(win.gauge()->value(), 33);
    QVERIFY(win.w->isVisible());

    // The window goes on: the next good exchange completes its own line and moves the needle.
    rig.reply = [](int) { return replyFor(205, 0); };
    win.click("SetFrequencyButton");
    QCOMPARE(win.lines().size(), lines.size() + 1);
    QVERIFY(win.lines().back().startsWith(u"016C16C2   00CD0000"));
    QCOMPARE(win.gauge()->value(), 27);
}

void TestDiagnosticWindow::lateReplyIsDroppedWithANoteLine() {
    // The reply to the measured word of one Set comes after its wait gave up; the next Set drops
    // it, says so on a line of its own, and logs its own reply against its own word.
    Rig rig;
    rig.reply = [](int index) -> std::optional<QByteArray> {
        // Index 1 is the measured command of the first Set; its settling reply at index 0 still
        // arrives.
        if (index == 1)
            return std::nullopt;
        return replyFor(205, 41);
    };
    Window win(rig.analyser);
    win.setFrequency(QStringLiteral("14"));
    QCOMPARE(rig.reporter.messages.size(), 1);
    // Arrives while no exchange is waiting. Its readings differ from the scripted 205 and 41, so
    // it would show up if it were taken for the next reply.
    rig.link.deliver(replyFor(300, 100));
    win.setFrequency(QStringLiteral("7"));
    const QStringList lines = win.lines();
    // The three lines are the unfinished one for 14 MHz, the note, and the complete one for 7 MHz.
    // The drop is noted in the log but not reported, so the message count stays at 1.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1],
             line100(QStringLiteral("(8 characters received between exchanges dropped)")));
    QVERIFY(lines[2].startsWith(QString::fromLatin1(rig.link.commands.back() + "   00CD0029")));
    QCOMPARE(rig.reporter.messages.size(), 1);
}

void TestDiagnosticWindow::logKeepsTwentyLinesOrTwentyOneAfterATimeout() {
    Rig rig;
    int silentCommand = -1;
    rig.reply = [&](int index) -> std::optional<QByteArray> {
        if (index == silentCommand)
            return std::nullopt;
        return replyFor(205, 41);
    };
    Window win(rig.analyser);
    for (int i = 1; i <= 20; ++i)
        win.setFrequency(QString::number(i));
    QCOMPARE(win.lines().size(), 20);
    const QString first = win.lines().front();
    const QString second = win.lines()[1];

    win.setFrequency(QStringLiteral("21"));
    QCOMPARE(win.lines().size(), 20);
    QCOMPARE(win.lines().front(), second);
    QVERIFY(!win.lines().contains(first));
    QVERIFY(win.lines().back().startsWith(u"1DDDDDEA   00CD0029"));

    // The second reply of the next exchange never comes: its line stays with the word only.
    silentCommand = static_cast<int>(rig.link.commands.size()) + 1;
    win.setFrequency(QStringLiteral("22"));
    QCOMPARE(rig.reporter.messages, QStringList{QStringLiteral("Timeout on response from PIC")});
    QCOMPARE(win.lines().size(), 21);
    const QString unfinished = win.lines().back();
    QCOMPARE(unfinished, line100(QString::fromLatin1(rig.link.commands.back())));

    for (int i = 0; i < 3; ++i) {
        win.setFrequency(QStringLiteral("23"));
        QCOMPARE(win.lines().size(), 21);
    }
    // The unfinished line was last, at index 20. Three further exchanges each removed one line
    // from the top, which brings it to 17; the extra line stays until Clear.
    QCOMPARE(win.lines()[17], unfinished);

    win.click("ClearButton");
    QCOMPARE(win.lines().size(), 0);
}

void TestDiagnosticWindow::clear_data() {
    QTest::addColumn<int>("exchanges");
    QTest::newRow("empty list") << 0;
    QTest::newRow("after two exchanges") << 2;
}

void TestDiagnosticWindow::clear() {
    QFETCH(int, exchanges);
    Rig rig;
    // This reply drives the needle to 74, so its return to 27 after Clear is visible.
    rig.reply = [](int) { return replyFor(103, 102); };
    Window win(rig.analyser);
    for (int i = 0; i < exchanges; ++i)
        win.setFrequency(QStringLiteral("7.1"));
    win.click("ClearButton");
    QCOMPARE(win.list()->count(), 0);
    QCOMPARE(win.gauge()->value(), 27);
    QCOMPARE(win.freq()->text(), exchanges ? QStringLiteral("7.1") : QStringLiteral("1"));
    QCOMPARE(win.child<QLabel>("ColumnHeadings")->text(),
             QStringLiteral("To PIC     From PIC    V Forward   V Reverse     SWR"));
    // Clear sends nothing; the commands are the two from each exchange.
    QCOMPARE(rig.link.commands.size(), 2 * exchanges);
}

void TestDiagnosticWindow::exitHidesAndKeepsEverything() {
    Rig rig;
    rig.reply = [](int) { return replyFor(205, 41); };
    Window win(rig.analyser);
    QSignalSpy left(win.w, &DiagnosticWindow::left);
    QSignalSpy unloaded(win.w, &DiagnosticWindow::unloaded);
    win.setFrequency(QStringLiteral("3.6"));
    const QStringList lines = win.lines();

    win.click("ExitButton");
    QCOMPARE(left.count(), 1);
    QCOMPARE(unloaded.count(), 0);
    QVERIFY(!win.w->isVisible());
    // Runs any pending deleteLater() now, since the test does not return to the event loop. The
    // pointer checked next would be null if Exit had scheduled the window's deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(win.w);

    win.w->show();
    QCOMPARE(win.lines(), lines);
    QCOMPARE(win.freq()->text(), QStringLiteral("3.6"));
    QCOMPARE(win.gauge()->value(), 33);
}

void TestDiagnosticWindow::escapePressesExit() {
    Rig rig;
    Window win(rig.analyser);
    QSignalSpy left(win.w, &DiagnosticWindow::left);
    win.w->activateWindow();
    win.freq()->setFocus();
    // The key goes to the text box, so this also checks that the box does not keep Escape from
    // reaching the window.
    QTest::keyClick(win.freq(), Qt::Key_Escape);
    QCOMPARE(left.count(), 1);
    QVERIFY(!win.w->isVisible());
}

void TestDiagnosticWindow::closeFromTheTitleBarLetsTheWindowGo() {
    Rig rig;
    {
        Window win(rig.analyser);
        QSignalSpy left(win.w, &DiagnosticWindow::left);
        QSignalSpy unloaded(win.w, &DiagnosticWindow::unloaded);
        win.setFrequency(QStringLiteral("14.2"));
        QCloseEvent close;
        // Marks the event as coming from the window system. That is what separates the user's
        // close, which emits both signals, from close() in the program, which emits `unloaded`
        // without `left`.
        QSpontaneKeyEvent::setSpontaneous(&close);
        // Delivered as the window system delivers it; sendEvent() would clear the flag.
        QApplication::instance()->notify(win.w, &close);
        QVERIFY(close.isAccepted());
        QCOMPARE(left.count(), 1);
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(!win.w->isVisible());
    }
    // The next visit, in a new window, starts afresh.
    Window again(rig.analyser);
    QCOMPARE(again.list()->count(), 0);
    QCOMPARE(again.freq()->text(), QStringLiteral("1"));
    QCOMPARE(again.gauge()->value(), 27);
}

void TestDiagnosticWindow::closeByTheProgramIsNotLeaving() {
    Rig rig;
    Window win(rig.analyser);
    QSignalSpy left(win.w, &DiagnosticWindow::left);
    QSignalSpy unloaded(win.w, &DiagnosticWindow::unloaded);
    win.w->close();
    QCOMPARE(left.count(), 0);
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!win.w->isVisible());
}

// Near the pivot the point lies 45 face pixels out; the last row measures the distance to the
// scale line at position 40 and goes 6 further.
void TestDiagnosticWindow::needleIsPaintedOnItsRay_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("distance"); // from the pivot, in face pixels
    QTest::newRow("27 near the pivot") << 27 << 45.0;
    QTest::newRow("33 near the pivot") << 33 << 45.0;
    QTest::newRow("51 near the pivot") << 51 << 45.0;
    QTest::newRow("74 near the pivot") << 74 << 45.0;
    QTest::newRow("40 just past the scale line")
        << 40 << QLineF(meterface::Pivot, meterface::scaleCrossing(40)).length() + 6;
}

void TestDiagnosticWindow::needleIsPaintedOnItsRay() {
    QFETCH(int, position);
    QFETCH(double, distance);
    MeterGauge gauge;
    gauge.resize(371, 279);
    const QPointF facePoint = meterface::Pivot + meterface::needleDirection(position) * distance;
    // The point is computed in face coordinates, then mapped to the gauge's actual size, because
    // the grabbed image is in widget pixels.
    const QPointF mapped = meterface::fitInto(gauge.size()).map(facePoint);
    const QPoint at(static_cast<int>(mapped.x()),
                    static_cast<int>(mapped.y())); // the pixel holding it

    gauge.setValue(position);
    const QImage on = gauge.grab().toImage();
    // Moves the needle well away from the sampled pixel: 27 goes to 90, 74 goes to 10. The same
    // pixel must be dark with the needle and light without it, so dark print on the face cannot
    // pass for the needle.
    gauge.setValue(position < 50 ? 90 : 10);
    const QImage off = gauge.grab().toImage();
    QVERIFY2(QColor(on.pixel(at)).lightness() < 100, "needle missing on its ray");
    QVERIFY2(QColor(off.pixel(at)).lightness() > 200, "face not clear away from the needle");
}

QTEST_MAIN(TestDiagnosticWindow)
#include "tst_diagnosticwindow.moc"
