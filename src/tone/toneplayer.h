#pragma once

#include "tone/tonepitch.h"
#include "tune/tuneupdate.h"

#include <QObject>
#include <QString>

#include <memory>

class QAudioSink;
class ToneSource;

// Tune's tone, heard through the default sound output: a sine whose pitch follows the SWR
// (see tonepitch.h), gliding between updates and fading out while the resonance is lost.
//
// How a window uses it:
//  - make one player and keep it while Tune runs; it starts disabled and silent;
//  - View > Tone (off by default, remembered by the caller's settings) calls setEnabled(checked);
//  - every TuneUpdate goes to follow(update, choice), choice being whether the tone follows the
//    SWR at the target or at the resonance; while disabled this costs nothing;
//  - when the tone cannot be heard, problem() holds one line to show, for instance in Tune's
//    status line: "No sound device: Tune works on without its tone." where there is none, "The
//    sound device would not play: ..." where it refused or was lost while playing.
//    problemFound(line) says so once for each setEnabled(true) that fails and once for a device
//    lost, never for an update. Tune goes on as before: the player never throws, blocks or asks
//    anything, and follow() stays harmless; setEnabled(false) then true tries again.
// setPitch() and setSilent() drive the tone directly, for a caller with a pitch of its own.
class TonePlayer : public QObject {
    Q_OBJECT
  public:
    explicit TonePlayer(QObject* parent = nullptr);
    ~TonePlayer() override;

    // On: opens the default sound output and plays whatever follow() asks for, starting silent.
    // Off: closes the output and forgets any problem.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // True while enabled with a sound output open.
    bool isPlaying() const;

    // The pitch of the SWR `follow` picks from the update, or silence while the resonance is
    // lost or the update has no such SWR.
    void follow(const TuneUpdate& update, tonepitch::Follow follow);
    void setPitch(double hz);
    void setSilent();

    // Why the tone is not heard although enabled: empty while it plays, or while off.
    QString problem() const { return m_problem; }

  signals:
    void problemFound(const QString& line);

  private:
    void open();
    void close();
    void fail(const QString& line);
    void failToPlay();
    void sinkStateChanged();

    bool m_enabled = false;
    QString m_problem;
    // The source outlives the sink that reads it.
    std::unique_ptr<ToneSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};
