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
    QTest::addColumn<bool>("linkFailed");
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<ExchangeOutcome::Kind>("kind");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("failure");
    using K = ExchangeOutcome::Kind;
    QTest::newRow("reading") << 14200.0 << QByteArray("02000100") << false << false << K::Done << "14320FF6" << "";
    QTest::newRow("refused, nothing sent") << 90000.0 << QByteArray("02000100") << false << false
                                           << K::RefusedFrequency << "" << "";
    QTest::newRow("silence") << 1000.0 << QByteArray("-") << false << false << K::TimedOut << "016C16C2" << "";
    QTest::newRow("short reply") << 1000.0 << QByteArray("0200010") << false << false << K::TimedOut << "016C16C2"
                                 << "";
    QTest::newRow("long reply") << 1000.0 << QByteArray("020001000") << false << false << K::TimedOut << "016C16C2"
                                << "";
    QTest::newRow("not hexadecimal") << 1000.0 << QByteArray("02G00100") << false << false << K::InvalidReply
                                     << "016C16C2" << "02G0";
    QTest::newRow("port lost") << 1000.0 << QByteArray("02000100") << true << false << K::PortLost << "" << "gone";
    QTest::newRow("quitting, nothing sent") << 1000.0 << QByteArray("02000100") << false << true << K::Quitting << ""
                                            << "";
    QTest::newRow("quitting with the port lost") << 1000.0 << QByteArray("02000100") << true << true << K::Quitting
                                                 << "" << "";
}

void TestExchange::outcomes() {
    QFETCH(double, kHz);
    QFETCH(QByteArray, reply);
    QFETCH(bool, linkFailed);
    QFETCH(bool, quitting);
    QFETCH(ExchangeOutcome::Kind, kind);
    QFETCH(QString, sent);
    QFETCH(QString, failure);
    ScriptedLink link([&](const QByteArray&, int) -> std::optional<QByteArray> {
        if (reply == "-")
            return std::nullopt;
        return reply;
    });
    link.failed = linkFailed;
    AnalyserExchange exchange(link);
    if (quitting)
        exchange.setQuitting();
    const ExchangeOutcome outcome = exchange.exchange(kHz);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.sent, sent);
    QCOMPARE(outcome.failure, failure);
    QCOMPARE(outcome.frequencyKHz, kHz);
    QCOMPARE(link.commands.size(), sent.isEmpty() ? 0 : 1);
    QCOMPARE(outcome.reading.has_value(), kind == ExchangeOutcome::Kind::Done);
    if (kind == ExchangeOutcome::Kind::Done) {
        QCOMPARE(outcome.reply, QString::fromLatin1(reply));
        QCOMPARE(outcome.reading->forwardMillivolts, 2500.0);
        QCOMPARE(outcome.reading->reverseMillivolts, 1250.0);
    }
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
    ScriptedLink link([](const QByteArray&, int) { return std::optional<QByteArray>(QByteArray(1 << 20, '0')); });
    AnalyserExchange exchange(link);
    const ExchangeOutcome outcome = exchange.exchange(1000);
    QCOMPARE(outcome.kind, ExchangeOutcome::Kind::TimedOut);
    QCOMPARE(outcome.reply.size(), protocol::ReplyLength + 1);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
