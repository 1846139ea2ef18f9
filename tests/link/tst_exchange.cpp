#include "link/exchange.h"
#include "scriptedlink.h"

#include <QTest>

Q_DECLARE_METATYPE(ExchangeOutcome::Kind)

// The exchange over a scripted link: every way a step can end, with the texts that come back.
class TestExchange : public QObject {
    Q_OBJECT
  private slots:
    void outcomes_data();
    void outcomes();
    void staleCharactersAreDroppedBeforeTheWord();
    void waitGivesUpAfterItsLimit();
    void endlessReplyIsNotKept();
};

void TestExchange::outcomes_data() {
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QByteArray>("reply"); // "-" for silence
    QTest::addColumn<int>("delayMs");      // after the word, on the link's clock
    QTest::addColumn<int>("lateListenMs"); // how long to listen on after a silent wait
    QTest::addColumn<bool>("linkFailed");
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<ExchangeOutcome::Kind>("kind");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("late");
    using K = ExchangeOutcome::Kind;
    const QByteArray full("02000100");
    QTest::newRow("reading") << 14200.0 << full << 0 << 0 << false << false << K::Done << "14320FF6"
                             << "" << 0;
    QTest::newRow("refused, nothing sent")
        << 90000.0 << full << 0 << 0 << false << false << K::RefusedFrequency << ""
        << "" << 0;
    QTest::newRow("silence") << 1000.0 << QByteArray("-") << 0 << 0 << false << false << K::TimedOut
                             << "016C16C2"
                             << "" << 0;
    QTest::newRow("silence, listened to")
        << 1000.0 << QByteArray("-") << 0 << 200 << false << false << K::TimedOut << "016C16C2"
        << "" << 0;
    QTest::newRow("late reply, not listened for")
        << 1000.0 << full << 1100 << 0 << false << false << K::TimedOut << "016C16C2"
        << "" << 0;
    QTest::newRow("late reply, listened for")
        << 1000.0 << full << 1100 << 200 << false << false << K::TimedOut << "016C16C2"
        << "" << 8;
    QTest::newRow("late reply, later than the listening")
        << 1000.0 << full << 1300 << 200 << false << false << K::TimedOut << "016C16C2"
        << "" << 0;
    QTest::newRow("short reply") << 1000.0 << QByteArray("0200010") << 0 << 0 << false << false
                                 << K::TimedOut << "016C16C2"
                                 << "" << 0;
    QTest::newRow("long reply") << 1000.0 << QByteArray("020001000") << 0 << 0 << false << false
                                << K::TimedOut << "016C16C2"
                                << "" << 0;
    QTest::newRow("not hexadecimal") << 1000.0 << QByteArray("02G00100") << 0 << 0 << false << false
                                     << K::InvalidReply << "016C16C2"
                                     << "02G0" << 0;
    QTest::newRow("port lost") << 1000.0 << full << 0 << 0 << true << false << K::PortLost << ""
                               << "gone" << 0;
    QTest::newRow("quitting, nothing sent")
        << 1000.0 << full << 0 << 0 << false << true << K::Quitting << ""
        << "" << 0;
    QTest::newRow("quitting with the port lost")
        << 1000.0 << full << 0 << 0 << true << true << K::Quitting << ""
        << "" << 0;
}

void TestExchange::outcomes() {
    QFETCH(double, kHz);
    QFETCH(QByteArray, reply);
    QFETCH(int, delayMs);
    QFETCH(int, lateListenMs);
    QFETCH(bool, linkFailed);
    QFETCH(bool, quitting);
    QFETCH(ExchangeOutcome::Kind, kind);
    QFETCH(QString, sent);
    QFETCH(QString, failure);
    QFETCH(int, late);
    ScriptedLink link([&](const QByteArray&, int) -> std::optional<QByteArray> {
        if (reply == "-")
            return std::nullopt;
        return reply;
    });
    link.failed = linkFailed;
    link.replyDelayMs = delayMs;
    AnalyserExchange exchange(link);
    if (quitting)
        exchange.setQuitting();
    const ExchangeOutcome outcome = exchange.exchange(kHz, protocol::ReplyWaitMs, lateListenMs);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.sent, sent);
    QCOMPARE(outcome.failure, failure);
    QCOMPARE(outcome.frequencyKHz, kHz);
    QCOMPARE(outcome.lateCharacters, qsizetype(late));
    QCOMPARE(link.commands.size(), sent.isEmpty() ? 0 : 1);
    QCOMPARE(outcome.reading.has_value(), kind == ExchangeOutcome::Kind::Done);
    if (kind == ExchangeOutcome::Kind::Done) {
        QCOMPARE(outcome.reply, QString::fromLatin1(reply));
        QCOMPARE(outcome.reading->forwardMillivolts, 2500.0);
        QCOMPARE(outcome.reading->reverseMillivolts, 1250.0);
    }
    // What came late is counted, not taken for the reply.
    if (late > 0)
        QCOMPARE(outcome.reply, QString());
}

void TestExchange::staleCharactersAreDroppedBeforeTheWord() {
    // A reply that came after its wait gave up, and the start of another, answer no word to
    // come: they are dropped as the next word goes out, and its own reply is the one read.
    ScriptedLink link([](const QByteArray&, int) { return std::optional<QByteArray>("00010001"); });
    AnalyserExchange exchange(link);
    link.deliver("03FF0000");
    link.deliver("12");
    const ExchangeOutcome outcome = exchange.exchange(1000);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.reply, QStringLiteral("00010001"));
    QCOMPARE(outcome.staleCharacters, qsizetype(10));
    QCOMPARE(exchange.exchange(2000).staleCharacters, qsizetype(0));
    QCOMPARE(exchange.staleCharactersDropped(), qint64(10));
}

void TestExchange::waitGivesUpAfterItsLimit() {
    // On the link's own clock the wait gives up only once more than its limit has passed.
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    AnalyserExchange exchange(link);
    const std::int64_t start = link.clockMs();
    QCOMPARE(exchange.receive(500).kind, ExchangeOutcome::Kind::TimedOut);
    QVERIFY(link.clockMs() - start > 500);
}

void TestExchange::endlessReplyIsNotKept() {
    // A device that answers with far too much: the wait still runs to its limit, and keeps no
    // more than shows the reply was too long.
    ScriptedLink link(
        [](const QByteArray&, int) { return std::optional<QByteArray>(QByteArray(1 << 20, '0')); });
    AnalyserExchange exchange(link);
    const ExchangeOutcome outcome = exchange.exchange(1000);
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(outcome.reply.size(), protocol::ReplyLength + 1);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
