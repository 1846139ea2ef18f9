/*
 * Drives Quendral over a scripted link, with a reporter that records messages and beeps, so that
 * both the words sent and what the user is told can be checked. Each test builds its own link,
 * reporter and Quendral, and the link's lambda decides what answers a word. SendFrequency puts a
 * word out and ReadResponse waits for its reply; Exchange does both and decodes the result.
 * PicTimeout is the flag left behind when a reply could not be had or read. The last tests cover
 * Pause, which runs events while it waits.
 */
#include "quendral.h"
#include "scriptedlink.h"

#include <QElapsedTimer>
#include <QTest>

class TestQuendral : public QObject {
    Q_OBJECT
  private slots:
    void frequencyWords_data();
    void frequencyWords();
    void unsendableFrequencies_data();
    void unsendableFrequencies();
    void exchangeDecodesReply();
    void timeoutReportsOnceWithBeep();
    void invalidHexFailsLikeTimeout();
    void failedLinkIsReportedNotTimedOut();
    void lateReplyAnswersNoLaterWord();
    void timeoutMessageTellsTooMuchFromTooLittle_data();
    void timeoutMessageTellsTooMuchFromTooLittle();
    void pauseZeroPumpsOnce();
    void pauseLastsItsTime();
    void pauseEndsEarlyWhenAsked();
};

void TestQuendral::frequencyWords_data() {
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("word");
    QTest::newRow("probe 1 MHz") << 1000.0 << "016C16C2";
    // The expected words are kHz * 23860.93 rounded down: 30 * 23860.93 = 715827.9, which is sent
    // as 715827, or 000AEC33.
    QTest::newRow("30 kHz whole part") << 30.0 << "000AEC33";
    QTest::newRow("14.2 MHz") << 14200.0 << "14320FF6";
    QTest::newRow("30 MHz") << 30000.0 << "2AAAAABC";
    QTest::newRow("60 MHz") << 60000.0 << "55555578";
    QTest::newRow("zero") << 0.0 << "00000000";
    // The word is a signed 32-bit number. This frequency gives 2147483461, just under the limit of
    // 2147483647.
    QTest::newRow("top of the word") << 89999.99 << "7FFFFF45";
    // Rounding goes down, not towards zero: -23860.93 becomes -23861, which is FFFFA2CB.
    QTest::newRow("negative two's complement") << -1.0 << "FFFFA2CB";
    // The float step 0.001f is slightly more than 0.001, so the point lies a little above 2000 kHz
    // and its word ends in 85. Exactly 2000 kHz would give 02D82D84, so computing the step in
    // double changes what is sent.
    QTest::newRow("sweep point 2 MHz") << 1000.0 * (1.0 + 1000 * double(0.001f)) << "02D82D85";
}

void TestQuendral::frequencyWords() {
    QFETCH(double, kHz);
    QFETCH(QString, word);
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QString sent;
    QVERIFY(q.SendFrequency(kHz, sent));
    QCOMPARE(sent, word);
    // Exactly one command goes out, the eight hex digits alone with no line ending.
    QCOMPARE(link.commands, QByteArrayList{word.toLatin1()});
    QVERIFY(reporter.messages.isEmpty());
}

void TestQuendral::unsendableFrequencies_data() {
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("shown");
    // 90000 * 23860.93 = 2147483700, which is past the signed 32-bit limit, so the frequency is
    // refused rather than wrapped to a negative word.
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
    Quendral q(link, reporter);
    // Starts with old text so that the last check proves a refusal clears it; a caller cannot
    // mistake an earlier word for one just sent.
    QString sent = "old";
    QVERIFY(!q.SendFrequency(kHz, sent));
    QVERIFY(link.commands.isEmpty());
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY(reporter.messages.first().contains(shown));
    QVERIFY(!reporter.messages.first().contains(QStringLiteral("inf")));
    QVERIFY(sent.isEmpty());
}

void TestQuendral::exchangeDecodesReply() {
    // 205 is CD in hex, and 205 * 5000 / 1024 = 1000.97 is cut to 1000 mV. With nothing reflected
    // the SWR is 1000 / 1000 = 1.
    ScriptedLink link([](const QByteArray&, int) { return replyFor(205, 0); });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QString sent, reply;
    const auto reading = q.Exchange(14200, &sent, &reply);
    QVERIFY(reading);
    QCOMPARE(sent, QStringLiteral("14320FF6"));
    QCOMPARE(reply, QStringLiteral("00CD0000"));
    QCOMPARE(reading->forwardMillivolts, 1000.0);
    QCOMPARE(reading->reverseMillivolts, 0.0);
    QCOMPARE(reading->swr, 1.0);
    QVERIFY(!q.PicTimeout);
}

void TestQuendral::timeoutReportsOnceWithBeep() {
    // One character short of a full reply, so the wait runs out. What did arrive is still
    // returned, and PicTimeout is what tells the caller not to use it.
    ScriptedLink link([](const QByteArray&, int) { return QByteArray("1234567"); });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QString sent;
    QVERIFY(q.SendFrequency(1000, sent));
    const QString reply = q.ReadResponse();
    QVERIFY(q.PicTimeout);
    QCOMPARE(reply, QStringLiteral("1234567"));
    QCOMPARE(reporter.beeps, 1);
    QCOMPARE(reporter.messages, QStringList{"Timeout on response from PIC"});
}

void TestQuendral::invalidHexFailsLikeTimeout() {
    // The length is right, so the wait succeeds and only decoding fails. The flag is set as for a
    // timeout, but there is no beep, and the message shows the bad half in upper case.
    ScriptedLink link([](const QByteArray&, int) { return QByteArray("12g40000"); });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QVERIFY(!q.Exchange(1000));
    QVERIFY(q.PicTimeout);
    QCOMPARE(reporter.messages, QStringList{"Invalid hex string 12G4"});
    QCOMPARE(reporter.beeps, 0);
    QCOMPARE(protocol::DecodeReply(u"00001x00"), std::nullopt);
}

void TestQuendral::failedLinkIsReportedNotTimedOut() {
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QString sent;
    QVERIFY(q.SendFrequency(1000, sent));
    // The link fails between the word and its reply, so it is ReadResponse that meets the failure,
    // not SendFrequency.
    link.failed = true;
    // The wait ends on the failure: no wait runs out on the link's clock.
    const std::int64_t before = link.clockMs();
    q.ReadResponse();
    QCOMPARE(link.clockMs(), before);
    QVERIFY(q.PicTimeout);
    QCOMPARE(reporter.beeps, 0);
    QCOMPARE(reporter.messages.size(), 1);
    QVERIFY(reporter.messages.first().contains("gone"));
    QVERIFY(!q.Exchange(1000)); // a closed link refuses at once
    QCOMPARE(reporter.messages.size(), 2);
}

void TestQuendral::lateReplyAnswersNoLaterWord() {
    ScriptedLink link([](const QByteArray&, int index) -> std::optional<QByteArray> {
        // The first word gets silence and later ones get a reply. The two replies differ, so
        // reading the wrong one would show.
        if (index == 0)
            return std::nullopt;
        return replyFor(2, 2);
    });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QString sent;
    q.SendFrequency(1000, sent);
    q.ReadResponse();
    QVERIFY(q.PicTimeout);
    link.deliver(replyFor(1, 1)); // the first reply comes after its wait gave up
    // Sending is what drops the eight waiting characters, so the drop must come before the new
    // word's reply can arrive. It is counted but not reported: the one message is from the first
    // timeout.
    q.SendFrequency(2000, sent);
    QCOMPARE(q.ReadResponse(), QString::fromLatin1(replyFor(2, 2)));
    QVERIFY(!q.PicTimeout);
    QCOMPARE(q.staleCharactersDropped(), qint64(8));
    QCOMPARE(reporter.messages.size(), 1);
}

void TestQuendral::timeoutMessageTellsTooMuchFromTooLittle_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("silence") << QByteArray() << "Timeout on response from PIC";
    QTest::newRow("seven characters") << QByteArray("0200010") << "Timeout on response from PIC";
    // One character more than a reply holds is enough for the second line of the message. The
    // first eight are not taken as a reply, though they would decode.
    QTest::newRow("nine characters")
        << QByteArray("020001000") << "Timeout on response from PIC\nThe analyser sent more characters than one reply holds.";
    QTest::newRow("a device that never stops")
        << QByteArray(4096, '7') << "Timeout on response from PIC\nThe analyser sent more characters than one reply holds.";
}

void TestQuendral::timeoutMessageTellsTooMuchFromTooLittle() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    ScriptedLink link([reply](const QByteArray&, int) -> std::optional<QByteArray> {
        // An empty column stands for silence, which the link expects as no value rather than as an
        // empty reply.
        if (reply.isEmpty())
            return std::nullopt;
        return reply;
    });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QVERIFY(!q.Exchange(14200));
    QCOMPARE(reporter.messages, QStringList{message});
    QCOMPARE(reporter.beeps, 1);
}

void TestQuendral::pauseZeroPumpsOnce() {
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    int pumped = 0;
    q.setEventPump([&] { ++pumped; });
    q.Pause(0);
    // Even a pause of no length gives waiting events one turn.
    QCOMPARE(pumped, 1);
}

void TestQuendral::pauseLastsItsTime() {
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QElapsedTimer clock;
    clock.start();
    // No waiter is set here, so this pause takes real time and is measured on a real clock.
    q.Pause(30);
    QVERIFY(clock.elapsed() >= 30);
}

void TestQuendral::pauseEndsEarlyWhenAsked() {
    // Asked after every turn of events; the waiter never runs longer than a slice at a time.
    ScriptedLink link([](const QByteArray&, int) { return std::nullopt; });
    RecordingReporter reporter;
    Quendral q(link, reporter);
    QList<int> waits;
    // This waiter only notes the time it was given and returns at once, so the test does not last
    // the 1000 ms asked for.
    q.setEventWaiter([&](int msecs) { waits << msecs; });
    int asked = 0;
    q.Pause(1000, [&] { return ++asked == 3; });
    // The condition is asked before the first wait as well as after each one: ask, wait, ask,
    // wait, ask. The third answer ends the pause, leaving two full slices.
    QCOMPARE(waits, (QList<int>{Quendral::PauseSliceMs, Quendral::PauseSliceMs}));
}

QTEST_GUILESS_MAIN(TestQuendral)
#include "tst_quendral.moc"
