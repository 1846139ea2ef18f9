#include "link/analysersession.h"
#include "scriptedlink.h"

#include <QTest>

Q_DECLARE_METATYPE(ExchangeOutcome::Kind)

class TestQuendral : public QObject {
    Q_OBJECT
  private slots:
    void frequencyWords_data();
    void frequencyWords();
    void unsendableFrequencies_data();
    void unsendableFrequencies();
    void outcomesAreToldInOnePlace_data();
    void outcomesAreToldInOnePlace();
    void toldLaterOnlyWhenAsked();
    void quittingIsNeitherToldNorALostPort();
    void retuneTakesAnyFullReply();
    void lateReplyAnswersNoLaterWord();
    void pauseZeroPumpsOnce();
    void pauseLastsItsTimeOnTheLinksClock();
    void pauseEndsEarlyWhenAsked();
};

void TestQuendral::frequencyWords_data() {
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("word");
    QTest::newRow("probe 1 MHz") << 1000.0 << "016C16C2";
    QTest::newRow("30 kHz whole part") << 30.0 << "000AEC33";
    QTest::newRow("14.2 MHz") << 14200.0 << "14320FF6";
    QTest::newRow("30 MHz") << 30000.0 << "2AAAAABC";
    QTest::newRow("60 MHz") << 60000.0 << "55555578";
    QTest::newRow("zero") << 0.0 << "00000000";
    QTest::newRow("top of the word") << 89999.99 << "7FFFFF45";
    QTest::newRow("negative two's complement") << -1.0 << "FFFFA2CB";
    QTest::newRow("sweep point 2 MHz") << 1000.0 * (1.0 + 1000 * double(0.001f)) << "02D82D85";
}

void TestQuendral::frequencyWords() {
    QFETCH(double, kHz);
    QFETCH(QString, word);
    ScriptedLink link([](const QByteArray&, int) { return replyFor(205, 0); });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    const ExchangeOutcome outcome = q.exchange(kHz);
    QCOMPARE(outcome.sent, word);
    QCOMPARE(link.commands, QByteArrayList{word.toLatin1()});
    QVERIFY(reporter.messages.isEmpty());
}

void TestQuendral::unsendableFrequencies_data() {
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("shown");
    QTest::newRow("90 MHz") << 90000.0 << "90000 kHz";
    QTest::newRow("huge") << 1e12 << "1000000000000 kHz";
    QTest::newRow("very negative") << -1e9 << "-1000000000 kHz";
    // "1e308" typed in MHz overflows in kHz: the message still names a finite number.
    QTest::newRow("typed 1e308 MHz") << 1e308 * 1000.0 << "1.79769313486232e+308 kHz";
    QTest::newRow("not a number") << std::nan("") << "";
}

void TestQuendral::unsendableFrequencies() {
    QFETCH(double, kHz);
    QFETCH(QString, shown);
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    const ExchangeOutcome outcome = q.exchange(kHz);
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::RefusedFrequency);
    QVERIFY(outcome.sent.isEmpty());
    QVERIFY(link.commands.isEmpty());
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY(reporter.messages.first().contains(shown));
    QVERIFY(!reporter.messages.first().contains(QStringLiteral("inf")));
}

namespace {
const QString Timeout = QStringLiteral("Timeout on response from PIC");
const QString TooMuch = QStringLiteral("The analyser sent more characters than one reply holds.");
} // namespace

void TestQuendral::outcomesAreToldInOnePlace_data() {
    QTest::addColumn<QByteArray>("reply"); // "gone" for a link that fails once the word is out
    QTest::addColumn<ExchangeOutcome::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a reading") << QByteArray("00CD0000") << ExchangeOutcome::Kind::Done << "" << 0;
    QTest::newRow("silence") << QByteArray() << ExchangeOutcome::Kind::TimedOut << Timeout << 1;
    QTest::newRow("seven characters")
        << QByteArray("1234567") << ExchangeOutcome::Kind::TimedOut << Timeout << 1;
    QTest::newRow("nine characters") << QByteArray("020001000") << ExchangeOutcome::Kind::TimedOut
                                     << Timeout + u'\n' + TooMuch << 1;
    QTest::newRow("a device that never stops")
        << QByteArray(4096, '7') << ExchangeOutcome::Kind::TimedOut << Timeout + u'\n' + TooMuch
        << 1;
    QTest::newRow("not hexadecimal")
        << QByteArray("12g40000") << ExchangeOutcome::Kind::InvalidReply
        << "Invalid hex string 12G4" << 0;
    QTest::newRow("the device gone") << QByteArray("gone") << ExchangeOutcome::Kind::PortLost
                                     << "The analyser's port failed: gone" << 0;
}

void TestQuendral::outcomesAreToldInOnePlace() {
    QFETCH(QByteArray, reply);
    QFETCH(ExchangeOutcome::Kind, kind);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    ScriptedLink link([&](const QByteArray&, int) -> std::optional<QByteArray> {
        if (reply == "gone")
            link.failed = true;
        if (reply.isEmpty() || reply == "gone")
            return std::nullopt;
        return reply;
    });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    const std::int64_t before = link.clockMs();
    const ExchangeOutcome outcome = q.exchange(14200);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.sent, QStringLiteral("14320FF6"));
    QCOMPARE(reporter.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(reporter.beeps, beeps);
    if (kind == ExchangeOutcome::Kind::Done) {
        QCOMPARE(outcome.reply, QStringLiteral("00CD0000"));
        QCOMPARE(outcome.reading->forwardMillivolts, 1000.0);
        QCOMPARE(outcome.reading->reverseMillivolts, 0.0);
        QCOMPARE(outcome.reading->swr, 1.0);
    }
    if (kind == ExchangeOutcome::Kind::PortLost) {
        // The wait ends on the failure, not at its limit, and the port is known to be lost.
        QVERIFY(link.clockMs() - before < 500);
        QVERIFY(q.portLost());
        QCOMPARE(q.exchange(1000).kind, ExchangeOutcome::Kind::PortLost); // refused at once
    }
}

void TestQuendral::toldLaterOnlyWhenAsked() {
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    const ExchangeOutcome outcome = q.exchange(14200, AnalyserSession::Telling::ByCaller);
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(reporter.messages, QStringList{});
    q.tell(outcome);
    QCOMPARE(reporter.messages, QStringList{Timeout});
    QCOMPARE(reporter.beeps, 1);
}

void TestQuendral::quittingIsNeitherToldNorALostPort() {
    // Once the program is ending, a port that has gone meanwhile is no news for anyone.
    ScriptedLink link([](const QByteArray&, int) { return std::optional<QByteArray>("00CD0000"); });
    link.failed = true;
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    int lossesHandled = 0;
    q.setPortLostHandler([&] { ++lossesHandled; });
    q.setQuitting();
    QCOMPARE(q.exchange(14200).kind, ExchangeOutcome::Kind::Quitting);
    QCOMPARE(q.retune(14200).kind, ExchangeOutcome::Kind::Quitting);
    QVERIFY(link.commands.isEmpty());
    QCOMPARE(reporter.messages, QStringList{});
    QCOMPARE(reporter.beeps, 0);
    QVERIFY(!q.portLost());
    QCOMPARE(lossesHandled, 0);
}

void TestQuendral::retuneTakesAnyFullReply() {
    // The retune's reading is not used: characters that are not hexadecimal do not fail it.
    ScriptedLink link([](const QByteArray&, int index) -> std::optional<QByteArray> {
        if (index == 0)
            return QByteArray("12g40000");
        return std::nullopt;
    });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    QVERIFY(q.retune(14200).ok());
    QCOMPARE(reporter.messages, QStringList{});
    QCOMPARE(q.retune(14200).kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(reporter.messages, QStringList{Timeout});
}

void TestQuendral::lateReplyAnswersNoLaterWord() {
    ScriptedLink link([](const QByteArray&, int index) -> std::optional<QByteArray> {
        if (index == 0)
            return std::nullopt;
        return replyFor(2, 2);
    });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    QCOMPARE(q.exchange(1000).kind, ExchangeOutcome::Kind::TimedOut);
    link.deliver(replyFor(1, 1)); // the first reply comes after its wait gave up
    const ExchangeOutcome second = q.exchange(2000);
    QCOMPARE(second.reply, QString::fromLatin1(replyFor(2, 2)));
    QCOMPARE(second.staleCharacters, qsizetype(8));
    QCOMPARE(q.staleCharactersDropped(), qint64(8));
    QCOMPARE(reporter.messages.size(), 1);
}

void TestQuendral::pauseZeroPumpsOnce() {
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    int pumped = 0;
    q.setEventPump([&] { ++pumped; });
    q.pause(0);
    QCOMPARE(pumped, 1);
}

void TestQuendral::pauseLastsItsTimeOnTheLinksClock() {
    // The waiter moves the link's clock on instead of sleeping: no real time passes.
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    std::int64_t waited = 0;
    q.setEventWaiter([&](int msecs) {
        waited += msecs;
        link.advanceClock(msecs);
    });
    const std::int64_t start = link.clockMs();
    q.pause(1000);
    QVERIFY(link.clockMs() - start >= 1000);
    QVERIFY(waited >= 990 && waited <= 1000);
}

void TestQuendral::pauseEndsEarlyWhenAsked() {
    // Asked after every turn of events; the waiter never runs longer than a slice at a time.
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    AnalyserSession q(link, reporter);
    QList<int> waits;
    q.setEventWaiter([&](int msecs) { waits << msecs; });
    int asked = 0;
    q.pause(1000, [&] { return ++asked == 3; });
    QCOMPARE(waits, (QList<int>{AnalyserSession::PauseSliceMs, AnalyserSession::PauseSliceMs}));
}

QTEST_GUILESS_MAIN(TestQuendral)
#include "tst_analysersession.moc"
