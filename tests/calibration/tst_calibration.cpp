#include "calibration/widgets/calibrationwindow.h"
#include "link/analysersession.h"
#include "scriptedlink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace {

const QColor DarkRed(192, 0, 0);
const QColor Black(0, 0, 0);

// The analyser session on a scripted analyser. Every open() makes a new window, as every visit
// does.
struct Rig {
    explicit Rig(ScriptedLink::Responder responder) : link(std::move(responder)) {
        analyser.setPortCaption(QStringLiteral(" - Port COM1 Active"));
    }
    CalibrationWindow* open() {
        delete window.data();
        window = new CalibrationWindow(analyser);
        return window;
    }
    // The cycles arranged by the test instead of the window's timer, on the link's clock.
    CalibrationWindow* openWithCyclesByHand() {
        open();
        window->setCycleScheduler([this](int msecs) {
            if (msecs < 0)
                pendingMs.reset();
            else
                pendingMs = msecs;
        });
        return window;
    }
    // Lets the time of the arranged cycle pass and runs it; false when none is arranged.
    bool nextCycle() {
        if (!pendingMs)
            return false;
        for (int turns = 0; pendingMs && turns < 3; ++turns) {
            const int msecs = *pendingMs;
            pendingMs.reset();
            link.advanceClock(msecs);
            window->measureNext();
            if (pendingMs && *pendingMs == CalibrationWindow::PauseMs)
                break;
        }
        return true;
    }
    std::optional<int> pendingMs;
    ~Rig() { delete window.data(); }

    template <class T> T* child(const char* name) const {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLabel* forward() const { return child<QLabel>("Forward"); }
    QLabel* reverse() const { return child<QLabel>("Reverse"); }
    QLabel* label1() const { return child<QLabel>("SwrLine"); }
    QComboBox* combo() const { return child<QComboBox>("FrequencyList"); }
    QPushButton* exitButton() const { return child<QPushButton>("ExitButton"); }

    ScriptedLink link;
    RecordingReporter reporter;
    AnalyserSession analyser{link, reporter};
    QPointer<CalibrationWindow> window;
};

ScriptedLink::Responder always(QByteArray reply) {
    return [reply](const QByteArray&, int) { return std::optional<QByteArray>(reply); };
}

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// The whole text is visible on one line in the label's box, in the font it is drawn with.
bool fits(const QLabel* label) {
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() &&
           label->fontMetrics().height() <= label->contentsRect().height() + 2;
}

void typeInto(QComboBox* combo, const QString& text) {
    QLineEdit* edit = combo->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks an entry as a user does: open the list and click it.
void pick(QComboBox* combo, const QString& entry) {
    const int row = combo->findText(entry);
    QVERIFY(row >= 0);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
}

} // namespace

class TestCalibration : public QObject {
    Q_OBJECT
  private slots:
    void windowAsLoaded();
    void readingsOfAReply_data();
    void readingsOfAReply();
    void failedCycleShowsNoticeAndGoesOn_data();
    void failedCycleShowsNoticeAndGoesOn();
    void boxTextReachesAnalyser_data();
    void boxTextReachesAnalyser();
    void measuresUntilLeft_data();
    void measuresUntilLeft();
    void pauseIsNeverShorterThanHalfASecond();
    void activationStartsNoSecondCycle();
    void lostPortStopsSending_data();
    void lostPortStopsSending();
    void endingProgramStopsMeasuringQuietly();
    void comingBackStartsAtOneMHz();
};

void TestCalibration::windowAsLoaded() {
    Rig rig(always(replyFor(205, 0)));
    CalibrationWindow* window = rig.open();

    QCOMPARE(window->windowTitle(),
             QStringLiteral("Tovrask Quendral Calibration Mode - Port COM1 Active"));
    QVERIFY(window->isWindow());
    QCOMPARE(window->size(), QSize(439, 183));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());

    QComboBox* combo = rig.combo();
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->count(), 60);
    QCOMPARE(combo->itemText(0), QStringLiteral(" 1"));
    QCOMPARE(combo->itemText(8), QStringLiteral(" 9"));
    QCOMPARE(combo->itemText(9), QStringLiteral("10"));
    QCOMPARE(combo->itemText(59), QStringLiteral("60"));
    QCOMPARE(combo->currentText(), QStringLiteral(" 1"));

    QVERIFY(rig.forward()->text().isEmpty());
    QVERIFY(rig.reverse()->text().isEmpty());
    QVERIFY(rig.label1()->text().isEmpty());
    QCOMPARE(textColour(rig.label1()), DarkRed);
    QCOMPARE(rig.child<QLabel>("FrequencyUnit")->text(), QStringLiteral("MHz"));
    QCOMPARE(rig.exitButton()->text(), QStringLiteral("Exit"));

    // Large type everywhere, and no caption covered or cut.
    for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindChildrenRecursively)) {
        if (control->objectName().isEmpty())
            continue;
        QCOMPARE(control->font().pointSizeF(), 24.0);
    }
    for (const char* name : {"ForwardFrame", "ReverseFrame"}) {
        const auto* frame = rig.child<CaptionFrame>(name);
        const QRect ink = frame->captionInk();
        QVERIFY2(frame->rect().contains(ink), name);
        const QLabel* reading = frame->findChild<QLabel*>();
        QVERIFY2(reading->geometry().top() > ink.bottom(), name);
        QVERIFY2(frame->rect().contains(reading->geometry()), name);
    }
    QCOMPARE(rig.child<CaptionFrame>("ForwardFrame")->caption(), QStringLiteral("Forward"));
    QCOMPARE(rig.child<CaptionFrame>("ReverseFrame")->caption(), QStringLiteral("Reverse"));
    const auto* exitButton = rig.child<InkCentredButton>("ExitButton");
    QVERIFY(exitButton->rect().contains(exitButton->captionInk()));
    QVERIFY(fits(rig.child<QLabel>("FrequencyUnit")));
    QVERIFY(rig.link.commands.isEmpty());
}

void TestCalibration::readingsOfAReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("reverse");
    QTest::addColumn<QString>("swr");
    QTest::newRow("matched") << replyFor(205, 0) << "  1000 mV"
                             << "     0 mV"
                             << "SWR 1.0";
    QTest::newRow("SWR 1.5") << replyFor(0x400, 205) << "  5000 mV"
                             << "  1000 mV"
                             << "SWR 1.5";
    QTest::newRow("reverse above forward") << replyFor(0x200, 0x400) << "  2500 mV"
                                           << "  5000 mV"
                                           << "SWR 3.0";
    QTest::newRow("equal readings") << replyFor(0x200, 0x200) << "  2500 mV"
                                    << "  2500 mV"
                                    << "SWR >100";
    QTest::newRow("no signal") << replyFor(0, 0) << "     0 mV"
                               << "     0 mV"
                               << "SWR >100";
    QTest::newRow("lower-case digits") << QByteArray("03ff00c8") << "  4995 mV"
                                       << "   976 mV"
                                       << "SWR 1.5";
    QTest::newRow("widest reading") << QByteArray("FFFF0000") << "319995 mV"
                                    << "     0 mV"
                                    << "SWR 1.0";
}

void TestCalibration::readingsOfAReply() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, forward);
    QFETCH(QString, reverse);
    QFETCH(QString, swr);
    Rig rig(always(reply));
    rig.open();

    QVERIFY(rig.window->runCycle());

    QCOMPARE(rig.link.commands, QByteArrayList{"016C16C2"});
    QCOMPARE(rig.forward()->text(), forward);
    QCOMPARE(rig.reverse()->text(), reverse);
    QCOMPARE(rig.label1()->text(), swr);
    QCOMPARE(textColour(rig.label1()), Black);
    QVERIFY(fits(rig.forward()));
    QVERIFY(fits(rig.reverse()));
    QVERIFY(fits(rig.label1()));
    QCOMPARE(rig.label1()->font().pointSizeF(), 24.0);
    QVERIFY(rig.reporter.messages.isEmpty());
    QCOMPARE(rig.reporter.beeps, 0);
}

void TestCalibration::failedCycleShowsNoticeAndGoesOn_data() {
    QTest::addColumn<QByteArray>("failedReply"); // to the failed cycles' commands; empty is silence
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("cycles"); // failed cycles in a row
    QTest::addColumn<int>("sent");
    QTest::newRow("bad forward digit") << QByteArray("12G4ABCD") << " 1"
                                       << "Invalid hex string 12G4" << 1 << 1;
    QTest::newRow("bad reverse digit, lower case") << QByteArray("00c8zz4f") << " 1"
                                                   << "Invalid hex string ZZ4F" << 1 << 1;
    // Two replies together are never taken for one; this cycle waits out its second.
    QTest::newRow("two replies at once") << replyFor(1, 2) + replyFor(3, 4) << " 1"
                                         << "PIC Timeout" << 1 << 1;
    QTest::newRow("silent analyser, cycle after cycle") << QByteArray() << " 1"
                                                        << "PIC Timeout" << 2 << 2;
    QTest::newRow("above the frequency word") << QByteArray() << "90"
                                              << "Frequency out of range" << 1 << 0;
    QTest::newRow("far below zero") << QByteArray() << "-1e6"
                                    << "Frequency out of range" << 1 << 0;
}

void TestCalibration::failedCycleShowsNoticeAndGoesOn() {
    QFETCH(QByteArray, failedReply);
    QFETCH(QString, frequency);
    QFETCH(QString, notice);
    QFETCH(int, cycles);
    QFETCH(int, sent);
    Rig rig([failedReply, sent](const QByteArray&, int index) -> std::optional<QByteArray> {
        if (index >= sent)
            return replyFor(205, 0);
        if (failedReply.isEmpty())
            return std::nullopt;
        return failedReply;
    });
    rig.open();
    typeInto(rig.combo(), frequency);

    for (int cycle = 0; cycle < cycles; ++cycle) {
        QVERIFY(rig.window->runCycle());
        QCOMPARE(rig.label1()->text(), notice);
        QCOMPARE(textColour(rig.label1()), DarkRed);
        QVERIFY(fits(rig.label1()));
        QCOMPARE(rig.forward()->text(), QStringLiteral("     0 mV"));
        QCOMPARE(rig.reverse()->text(), QStringLiteral("     0 mV"));
    }
    QCOMPARE(rig.link.commands.size(), sent);
    QVERIFY(rig.reporter.messages.isEmpty());
    QCOMPARE(rig.reporter.beeps, 0);

    // Measuring goes on, and a good reply is shown as usual.
    typeInto(rig.combo(), QStringLiteral("14"));
    QVERIFY(rig.window->runCycle());
    QCOMPARE(rig.link.commands.size(), sent + 1);
    QCOMPARE(rig.link.commands.last(), QByteArray("13E93E9C"));
    QCOMPARE(rig.label1()->text(), QStringLiteral("SWR 1.0"));
    QCOMPARE(textColour(rig.label1()), Black);
    QCOMPARE(rig.forward()->text(), QStringLiteral("  1000 mV"));
    QCOMPARE(rig.label1()->font().pointSizeF(), 24.0);
    QVERIFY(rig.reporter.messages.isEmpty());
}

void TestCalibration::boxTextReachesAnalyser_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("as opened") << false << QString() << QByteArray("016C16C2");
    QTest::newRow("picked 14") << true << "14" << QByteArray("13E93E9C");
    QTest::newRow("picked 60") << true << "60" << QByteArray("55555578");
    QTest::newRow("typed 7.05") << false << "7.05" << QByteArray("0A06D3A4");
    QTest::newRow("typed with blanks and unit") << false << "  3.5MHz" << QByteArray("04FA4FA7");
    QTest::newRow("emptied") << false << "" << QByteArray("00000000");
    QTest::newRow("not a number") << false << "abc" << QByteArray("00000000");
    QTest::newRow("top of the word") << false << "89.99999" << QByteArray("7FFFFF45");
}

void TestCalibration::boxTextReachesAnalyser() {
    QFETCH(bool, picked);
    QFETCH(QString, text);
    QFETCH(QByteArray, word);
    Rig rig(always(replyFor(205, 0)));
    rig.open();
    // The box is read afresh by every cycle: a cycle before the change measures at 1 MHz.
    QVERIFY(rig.window->runCycle());

    if (picked)
        pick(rig.combo(), text);
    else if (!text.isNull())
        typeInto(rig.combo(), text);
    QVERIFY(rig.window->runCycle());

    QCOMPARE(rig.link.commands, (QByteArrayList{"016C16C2", word}));
    QVERIFY(rig.reporter.messages.isEmpty());
}

void TestCalibration::measuresUntilLeft_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "Exit";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close";
}

void TestCalibration::measuresUntilLeft() {
    QFETCH(QString, how);
    Rig rig(always(replyFor(205, 0)));
    CalibrationWindow* window = rig.openWithCyclesByHand();
    QSignalSpy left(window, &CalibrationWindow::left);
    window->show();

    // Cycles follow one another, half a second apart, once the window is shown.
    QCOMPARE(rig.pendingMs, std::optional<int>(0));
    QVERIFY(rig.nextCycle());
    QCOMPARE(rig.pendingMs, std::optional<int>(CalibrationWindow::PauseMs));
    QVERIFY(rig.nextCycle());
    QCOMPARE(rig.link.commands.size(), 2);
    QVERIFY(window->isMeasuring());
    QCOMPARE(rig.forward()->text(), QStringLiteral("  1000 mV"));

    if (how == "Exit")
        QTest::mouseClick(rig.exitButton(), Qt::LeftButton);
    else if (how == "Esc")
        QTest::keyClick(rig.combo()->lineEdit(), Qt::Key_Escape);
    else
        window->close();

    QVERIFY(!window->isVisible());
    QCOMPARE(left.count(), 1);
    QVERIFY(window->measureStopped());
    // No cycle is arranged any more, and one run late sends nothing.
    QCOMPARE(rig.pendingMs, std::nullopt);
    window->measureNext();
    QCOMPARE(rig.link.commands.size(), 2);
    QVERIFY(!window->isVisible());
    QVERIFY(!window->isMeasuring());
    QCOMPARE(left.count(), 1);
}

void TestCalibration::pauseIsNeverShorterThanHalfASecond() {
    // Every reply is handed over a little after a half-second mark of the monotonic clock. A
    // timer of coarse accuracy likes to wake at such marks, and may wake up to 5% early to meet
    // one: a half-second pause begun here would end short of its time.
    constexpr int Cycles = 6;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> sentNs;
    QList<qint64> repliedNs;
    QEventLoop loop;
    Rig rig([&](const QByteArray&, int) {
        sentNs << clock.nsecsElapsed();
        for (;;) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const auto phase =
                std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 500;
            if (phase >= 10 && phase < 15)
                break;
            if (phase < 5 || phase >= 15)
                QThread::msleep(static_cast<unsigned long>((509 - phase) % 500));
        }
        repliedNs << clock.nsecsElapsed();
        if (sentNs.size() == Cycles)
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        return std::optional<QByteArray>(replyFor(205, 0));
    });
    CalibrationWindow* window = rig.open();
    window->show();
    // A real event loop: timers fire when they fall due, not at the next look of a polling wait.
    // The single shot only keeps a stalled window from hanging the test.
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    QTest::mouseClick(rig.exitButton(), Qt::LeftButton);

    QCOMPARE(repliedNs.size(), Cycles);
    for (qsizetype i = 1; i < Cycles; ++i) {
        const qint64 pauseNs = sentNs[i] - repliedNs[i - 1];
        QVERIFY2(pauseNs >= qint64{CalibrationWindow::PauseMs} * 1'000'000,
                 qPrintable(QStringLiteral("from reply %1 to the next command: %2 ms")
                                .arg(i)
                                .arg(pauseNs / 1e6)));
    }
}

void TestCalibration::activationStartsNoSecondCycle() {
    Rig rig(always(replyFor(205, 0)));
    CalibrationWindow* window = rig.open();
    window->show();
    QTRY_VERIFY(!rig.link.commands.isEmpty());
    const qsizetype sent = rig.link.commands.size();

    // The next cycle is half a second away; activations now must not start one of their own.
    for (int i = 0; i < 3; ++i) {
        window->hide();
        window->show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    QCoreApplication::processEvents();
    QCOMPARE(rig.link.commands.size(), sent);
    QVERIFY(window->isMeasuring());
}

void TestCalibration::lostPortStopsSending_data() {
    QTest::addColumn<int>("lostAt");
    QTest::addColumn<int>("sent");
    QTest::newRow("gone before the first command") << -1 << 0;
    QTest::newRow("gone while waiting for a reply") << 2 << 3;
}

void TestCalibration::lostPortStopsSending() {
    QFETCH(int, lostAt);
    QFETCH(int, sent);
    ScriptedLink* link = nullptr;
    Rig rig([&link, lostAt](const QByteArray&, int index) -> std::optional<QByteArray> {
        if (index == lostAt) {
            link->failed = true;
            return std::nullopt;
        }
        return replyFor(205, 0);
    });
    link = &rig.link;
    rig.link.failed = lostAt < 0;
    CalibrationWindow* window = rig.openWithCyclesByHand();
    QSignalSpy left(window, &CalibrationWindow::left);
    window->show();

    while (rig.nextCycle()) {
    }
    QCOMPARE(rig.label1()->text(), QStringLiteral("Analyser port lost"));
    QCOMPARE(textColour(rig.label1()), DarkRed);
    QVERIFY(fits(rig.label1()));
    QCOMPARE(rig.forward()->text(), QStringLiteral("     0 mV"));
    QCOMPARE(rig.reverse()->text(), QStringLiteral("     0 mV"));
    QVERIFY(rig.analyser.portLost());
    QVERIFY(!window->isMeasuring());

    // Nothing more is sent, not even when the window is shown again.
    window->hide();
    window->show();
    QCOMPARE(rig.pendingMs, std::nullopt);
    window->measureNext();
    QCOMPARE(rig.link.commands.size(), sent);
    QVERIFY(rig.reporter.messages.isEmpty());
    QCOMPARE(rig.reporter.beeps, 0);

    // Leaving works as always.
    QTest::mouseClick(rig.exitButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(left.count(), 1);
    QVERIFY(window->measureStopped());
}

void TestCalibration::endingProgramStopsMeasuringQuietly() {
    Rig rig(always(replyFor(205, 0)));
    CalibrationWindow* window = rig.openWithCyclesByHand();
    window->show();
    QVERIFY(rig.nextCycle());
    QCOMPARE(rig.label1()->text(), QStringLiteral("SWR 1.0"));
    QCOMPARE(rig.link.commands.size(), 1);

    // The cycle under way when the program begins to end sends nothing and shows nothing.
    rig.analyser.setQuitting();
    QVERIFY(rig.nextCycle());
    QVERIFY(!window->isMeasuring());
    QCOMPARE(rig.pendingMs, std::nullopt);
    QCOMPARE(rig.link.commands.size(), 1);
    QCOMPARE(rig.label1()->text(), QStringLiteral("SWR 1.0"));
    QCOMPARE(rig.forward()->text(), QStringLiteral("  1000 mV"));
    QVERIFY(!rig.analyser.portLost());
    QVERIFY(rig.reporter.messages.isEmpty());
}

void TestCalibration::comingBackStartsAtOneMHz() {
    Rig rig(always(replyFor(205, 0)));
    CalibrationWindow* first = rig.open();
    pick(rig.combo(), QStringLiteral("14"));
    QVERIFY(first->runCycle());
    QTest::mouseClick(rig.exitButton(), Qt::LeftButton);
    QVERIFY(!first->isVisible());

    // Every visit has a fresh window.
    rig.open();
    QCOMPARE(rig.combo()->currentText(), QStringLiteral(" 1"));
    QVERIFY(rig.window->runCycle());
    QCOMPARE(rig.link.commands, (QByteArrayList{"13E93E9C", "016C16C2"}));
}

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
