#include "calibrate.h"
#include "quendral.h"
#include "scriptedlink.h"
#include "session.h"
#include "singlefreq.h"
#include "stubswindow.h"
#include "topform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The running program: switching to the mode windows and back, and ending.
class TestSession : public QObject {
    Q_OBJECT
  private slots:
    void modeWindowsHideAndReturn_data();
    void modeWindowsHideAndReturn();
    void diagnosticKeepsItsLogAcrossVisits();
    void measuringModesWaitForTheSweep();
    void exitDuringAPassSendsNothingMore();

  private:
    static void pressExit(QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text().remove('&') == QStringLiteral("Exit")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL("no Exit button");
    }
    template <typename W> static W* visible() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
                return window;
        return nullptr;
    }
};

namespace {
struct Program {
    ScriptedLink link{[](const QByteArray&, int) { return replyFor(205, 0); }};
    RecordingReporter reporter;
    Quendral module{link, reporter};
    TopForm topForm{module};
    Session session{module, topForm, nullptr};
    Program() { topForm.show(); }
    ~Program() {
        // The mode windows are top-level windows of their own; windows they own go with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &topForm && !w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }
    void trigger(const char* action) { topForm.findChild<QAction*>(action)->trigger(); }
};
} // namespace

void TestSession::modeWindowsHideAndReturn_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("diagnostic") << "Mode_Single_Frequency";
    QTest::newRow("calibrate") << "Mode_Calibrate";
    QTest::newRow("stub lengths") << "Menu_StubLengths";
}

void TestSession::modeWindowsHideAndReturn() {
    QFETCH(QString, action);
    Program p;
    p.topForm.findChild<QComboBox*>("Combo1")->setCurrentText("20");
    p.trigger(action.toLatin1().constData());
    QVERIFY(!p.topForm.isVisible());
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &p.topForm)
                window = w;
    QVERIFY(window);
    pressExit(window);
    QTRY_VERIFY(p.topForm.isVisible());
    QCOMPARE(p.topForm.findChild<QComboBox*>("Combo1")->currentText(), QStringLiteral("20"));
}

void TestSession::diagnosticKeepsItsLogAcrossVisits() {
    Program p;
    p.trigger("Mode_Single_Frequency");
    SingleFreq* first = visible<SingleFreq>();
    QVERIFY(first);
    pressExit(first);
    QTRY_VERIFY(p.topForm.isVisible());
    p.trigger("Mode_Single_Frequency");
    QCOMPARE(visible<SingleFreq>(), first); // hidden, not unloaded: the same window comes back
}

void TestSession::measuringModesWaitForTheSweep() {
    Program p;
    bool tried = false;
    p.module.setEventPump([&] {
        if (tried)
            return;
        tried = true;
        p.trigger("Mode_Single_Frequency");
        p.trigger("Mode_Calibrate");
    });
    p.topForm.engine().Start();
    QVERIFY(tried);
    QVERIFY(!visible<SingleFreq>());
    QVERIFY(!visible<Calibrate>());
    QVERIFY(p.topForm.isVisible());
}

void TestSession::exitDuringAPassSendsNothingMore() {
    Program p;
    qsizetype sentAtExit = -1;
    p.module.setEventPump([&] {
        if (sentAtExit < 0 && p.link.commands.size() > 5) {
            sentAtExit = p.link.commands.size();
            p.trigger("Menu_Exit");
        }
    });
    p.topForm.engine().Start();
    QCOMPARE(p.link.commands.size(), sentAtExit);
    QVERIFY(!p.topForm.isVisible());
    QVERIFY(p.topForm.ending());
    QVERIFY(p.module.quitting());
    QVERIFY(p.reporter.messages.isEmpty());
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
