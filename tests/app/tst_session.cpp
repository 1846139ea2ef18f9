#include "app/session.h"
#include "calibration/widgets/calibrationwindow.h"
#include "diagnostic/widgets/diagnosticwindow.h"
#include "link/analysersession.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowrig.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"
#include "stublengths/widgets/stubtablewindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {
// Exit button; the title bar's close box; QWidget::close(), as a Close button does; not at all.
enum class Leave { Exit, CloseBox, Close, StayOpen };

// A close from the title bar, delivered as the window system delivers it.
void closeFromTheTitleBar(QWidget* window) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(window, &close);
}

// What a visit leaves behind in a mode window, and a change of it as a user makes one.
QString stateOf(QWidget* window) {
    if (qobject_cast<DiagnosticWindow*>(window))
        return window->findChild<QLineEdit*>("FrequencyBox")->text() + QStringLiteral(", lines: ") +
               QString::number(window->findChild<QListWidget*>("Log")->count());
    if (qobject_cast<CalibrationWindow*>(window))
        return window->findChild<QComboBox*>("FrequencyList")->currentText();
    return window->findChild<QListWidget*>("LengthTable")->item(0)->text();
}

void changeState(QWidget* window) {
    if (qobject_cast<DiagnosticWindow*>(window)) {
        window->findChild<QLineEdit*>("FrequencyBox")->setText(QStringLiteral("14.2"));
        QTest::mouseClick(window->findChild<QPushButton*>("SetFrequencyButton"), Qt::LeftButton);
    } else if (qobject_cast<CalibrationWindow*>(window)) {
        window->findChild<QComboBox*>("FrequencyList")->setCurrentIndex(13);
    } else {
        window->findChild<QRadioButton*>("StubTypeOption_2")->click();
    }
}
} // namespace

Q_DECLARE_METATYPE(Leave)

// The running program: switching to the mode windows and back, and ending.
class TestSession : public QObject {
    Q_OBJECT
  private slots:
    void modeWindowsHideAndReturn_data();
    void modeWindowsHideAndReturn();
    void diagnosticKeepsItsLogAcrossVisits();
    void measuringModesWaitForTheSweep();
    void exitDuringAPassSendsNothingMore();
    void nextVisitStartsAfreshOrWhereLeft_data();
    void nextVisitStartsAfreshOrWhereLeft();
    void windowsDoNotPileUpAndGoWithTheSession_data();
    void windowsDoNotPileUpAndGoWithTheSession();
    void exitRemembersWhereTheWindowWas();

  private:
    static void pressExit(QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text().remove('&') == QStringLiteral("Exit")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL("no Exit button");
    }
    static void leave(QWidget* window, Leave how) {
        if (how == Leave::Exit)
            pressExit(window);
        else if (how == Leave::CloseBox)
            closeFromTheTitleBar(window);
        else if (how == Leave::Close)
            window->close();
    }
    template <typename W> static W* visible() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
                return window;
        return nullptr;
    }
};

namespace {
// The main window reading SWR 1 everywhere, and the session over it.
struct Program : mainwindowrig::Rig {
    MainWindow& mainWindow = *form;
    // The session owns the windows it opens; they go with it.
    std::unique_ptr<Session> session =
        std::make_unique<Session>(analyser, mainWindow, settings, nullptr);
    Program() {
        reply = [](const QByteArray&, int) { return std::optional<QByteArray>(Swr1); };
    }
    void trigger(const char* action) { mainWindow.findChild<QAction*>(action)->trigger(); }
};

// The one visible top-level window besides the main window.
QWidget* otherVisibleWindow(const QWidget& mainWindow) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &mainWindow) {
            if (found)
                return nullptr;
            found = w;
        }
    return found;
}

} // namespace

void TestSession::modeWindowsHideAndReturn_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("diagnostic") << "Mode_Diagnostic";
    QTest::newRow("calibrate") << "Mode_Calibrate";
    QTest::newRow("stub lengths") << "Menu_StubLengths";
}

void TestSession::modeWindowsHideAndReturn() {
    QFETCH(QString, action);
    Program p;
    auto* startList = p.mainWindow.findChild<QComboBox*>("StartList");
    startList->setCurrentIndex(startList->findText("20"));
    p.trigger(action.toLatin1().constData());
    QVERIFY(!p.mainWindow.isVisible());
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &p.mainWindow)
                window = w;
    QVERIFY(window);
    pressExit(window);
    QTRY_VERIFY(p.mainWindow.isVisible());
    QCOMPARE(p.mainWindow.findChild<QComboBox*>("StartList")->currentText(), QStringLiteral("20"));
}

void TestSession::diagnosticKeepsItsLogAcrossVisits() {
    Program p;
    p.trigger("Mode_Diagnostic");
    DiagnosticWindow* first = visible<DiagnosticWindow>();
    QVERIFY(first);
    pressExit(first);
    QTRY_VERIFY(p.mainWindow.isVisible());
    p.trigger("Mode_Diagnostic");
    QCOMPARE(visible<DiagnosticWindow>(),
             first); // hidden, not unloaded: the same window comes back
}

void TestSession::measuringModesWaitForTheSweep() {
    Program p;
    bool tried = false;
    p.analyser.setEventPump([&] {
        if (tried)
            return;
        tried = true;
        p.trigger("Mode_Diagnostic");
        p.trigger("Mode_Calibrate");
    });
    p.mainWindow.startSweep();
    QVERIFY(tried);
    QVERIFY(!visible<DiagnosticWindow>());
    QVERIFY(!visible<CalibrationWindow>());
    QVERIFY(p.mainWindow.isVisible());
}

void TestSession::exitDuringAPassSendsNothingMore() {
    Program p;
    qsizetype sentAtExit = -1;
    p.analyser.setEventPump([&] {
        if (sentAtExit < 0 && p.link.commands.size() > 5) {
            sentAtExit = p.link.commands.size();
            p.trigger("Menu_Exit");
        }
    });
    p.mainWindow.startSweep();
    QCOMPARE(p.link.commands.size(), sentAtExit);
    QVERIFY(!p.mainWindow.isVisible());
    QVERIFY(p.analyser.quitting());
    QVERIFY(p.reporter.messages.isEmpty());
}

void TestSession::nextVisitStartsAfreshOrWhereLeft_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<bool>("afresh");
    QTest::newRow("diagnostic, Exit") << "Mode_Diagnostic" << Leave::Exit << false;
    QTest::newRow("diagnostic, close box") << "Mode_Diagnostic" << Leave::CloseBox << true;
    QTest::newRow("calibrate, Exit") << "Mode_Calibrate" << Leave::Exit << true;
    QTest::newRow("calibrate, close box") << "Mode_Calibrate" << Leave::CloseBox << true;
    QTest::newRow("stub lengths, Exit") << "Menu_StubLengths" << Leave::Exit << true;
    QTest::newRow("stub lengths, close box") << "Menu_StubLengths" << Leave::CloseBox << true;
}

void TestSession::nextVisitStartsAfreshOrWhereLeft() {
    QFETCH(QString, action);
    QFETCH(Leave, how);
    QFETCH(bool, afresh);
    Program p;
    p.trigger(action.toLatin1().constData());
    QWidget* window = otherVisibleWindow(p.mainWindow);
    QVERIFY(window);
    const QString initial = stateOf(window);
    changeState(window);
    const QString changed = stateOf(window);
    QVERIFY(changed != initial);
    leave(window, how);
    QTRY_VERIFY(p.mainWindow.isVisible());

    p.trigger(action.toLatin1().constData());
    window = otherVisibleWindow(p.mainWindow);
    QVERIFY(window);
    QCOMPARE(stateOf(window), afresh ? initial : changed);
}

void TestSession::windowsDoNotPileUpAndGoWithTheSession_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<Leave>("how");
    QTest::newRow("diagnostic, Exit") << "Mode_Diagnostic" << Leave::Exit;
    QTest::newRow("diagnostic, close box") << "Mode_Diagnostic" << Leave::CloseBox;
    QTest::newRow("calibrate, Exit") << "Mode_Calibrate" << Leave::Exit;
    QTest::newRow("calibrate, close box") << "Mode_Calibrate" << Leave::CloseBox;
    QTest::newRow("stub lengths, Exit") << "Menu_StubLengths" << Leave::Exit;
    QTest::newRow("stub lengths, close box") << "Menu_StubLengths" << Leave::CloseBox;
    QTest::newRow("analysis, Close") << "Menu_Analysis" << Leave::Close;
    QTest::newRow("analysis, left open") << "Menu_Analysis" << Leave::StayOpen;
}

void TestSession::windowsDoNotPileUpAndGoWithTheSession() {
    QFETCH(QString, action);
    QFETCH(Leave, how);
    Program p;
    const qsizetype atStart = QApplication::topLevelWidgets().size();
    qsizetype afterFirstVisit = 0;
    QList<QPointer<QWidget>> opened;
    for (int visit = 0; visit < 12; ++visit) {
        p.trigger(action.toLatin1().constData());
        QWidget* window = otherVisibleWindow(p.mainWindow);
        QVERIFY(window);
        opened << window;
        leave(window, how);
        QTRY_VERIFY(p.mainWindow.isVisible());
        QVERIFY(how == Leave::StayOpen || !window->isVisible());
        if (visit == 0)
            afterFirstVisit = QApplication::topLevelWidgets().size();
        QCOMPARE(QApplication::topLevelWidgets().size(), afterFirstVisit);
    }

    p.session.reset();
    for (const QPointer<QWidget>& window : opened)
        QVERIFY(window.isNull());
    QCOMPARE(QApplication::topLevelWidgets().size(), atStart);
}

void TestSession::exitRemembersWhereTheWindowWas() {
    Program program;
    program.mainWindow.move(37, 52);
    const QPoint at = program.mainWindow.pos();
    program.trigger("Menu_Exit");
    const AppSettings again(program.settingsFolder.filePath(QStringLiteral("quendral.ini")));
    QCOMPARE(again.mainWindowPosition(), std::optional<QPoint>(at));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
