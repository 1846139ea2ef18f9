// The player where there is no sound device, as on a test machine: it says so in one line, once
// for each time it is switched on, and Tune's updates go on reaching it harmlessly.
#include "tone/toneplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

namespace {
TuneUpdate following(double swr) {
    TuneUpdate update;
    update.state = TuneUpdate::State::Following;
    update.resonanceMHz = 7.1;
    update.targetMHz = 7.1;
    update.resonanceSwr = swr;
    update.targetSwr = swr;
    return update;
}
} // namespace

class TestTonePlayer : public QObject {
    Q_OBJECT
  private slots:
    void offByDefault();
    void noDeviceGivesOneLine();
};

void TestTonePlayer::offByDefault() {
    TonePlayer player;
    QSignalSpy problems(&player, &TonePlayer::problemFound);
    QVERIFY(!player.isEnabled());
    QVERIFY(!player.isPlaying());
    player.follow(following(1.5), tonepitch::Follow::AtTarget);
    player.setPitch(800);
    player.setSilent();
    QVERIFY(player.problem().isEmpty());
    QCOMPARE(problems.count(), 0);
}

void TestTonePlayer::noDeviceGivesOneLine() {
    if (!QMediaDevices::audioOutputs().isEmpty())
        QSKIP("This machine has a sound device: the tone would be heard.");
    const QString line = QStringLiteral("No sound device: Tune works on without its tone.");
    TonePlayer player;
    QSignalSpy problems(&player, &TonePlayer::problemFound);
    player.setEnabled(true);
    QVERIFY(player.isEnabled());
    QVERIFY(!player.isPlaying());
    QCOMPARE(player.problem(), line);
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems.at(0).at(0).toString(), line);
    // Updates, lost ones too, change nothing and say nothing more.
    for (int n = 0; n < 50; ++n)
        player.follow(following(1 + n * 0.05), tonepitch::Follow::AtResonance);
    TuneUpdate lost;
    lost.state = TuneUpdate::State::Searching;
    player.follow(lost, tonepitch::Follow::AtTarget);
    player.setEnabled(true);
    QCOMPARE(problems.count(), 1);
    QCOMPARE(player.problem(), line);
    // Off forgets the problem; on again tries again, and says so again.
    player.setEnabled(false);
    QVERIFY(player.problem().isEmpty());
    player.setEnabled(true);
    QCOMPARE(problems.count(), 2);
    QCOMPARE(player.problem(), line);
}

QTEST_GUILESS_MAIN(TestTonePlayer)
#include "tst_toneplayer.moc"
