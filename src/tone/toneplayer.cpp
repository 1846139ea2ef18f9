#include "tone/toneplayer.h"

#include "tone/tonesource.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
// What the sink holds ahead of what is heard: short, so the tone answers an update at once.
constexpr qint64 BufferMicroseconds = 60'000;
} // namespace

TonePlayer::TonePlayer(QObject* parent) : QObject(parent) {}

TonePlayer::~TonePlayer() {
    close();
}

void TonePlayer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        open();
    else
        close();
}

bool TonePlayer::isPlaying() const {
    return m_sink != nullptr;
}

void TonePlayer::follow(const TuneUpdate& update, tonepitch::Follow follow) {
    if (const std::optional<double> hz = tonepitch::pitchHz(update, follow))
        setPitch(*hz);
    else
        setSilent();
}

void TonePlayer::setPitch(double hz) {
    if (m_source)
        m_source->setPitch(hz);
}

void TonePlayer::setSilent() {
    if (m_source)
        m_source->setSilent();
}

void TonePlayer::open() {
    m_problem.clear();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        fail(tr("No sound device: Tune works on without its tone."));
        return;
    }
    // The device's own rate and channels; 16-bit samples where it takes them, else float.
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format) || !ToneSource::canWrite(format)) {
        failToPlay();
        return;
    }
    m_source = std::make_unique<ToneSource>(format);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(format.bytesForDuration(BufferMicroseconds));
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &TonePlayer::sinkStateChanged);
    m_sink->start(m_source.get());
    sinkStateChanged();
}

void TonePlayer::close() {
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    m_sink.reset();
    m_source.reset();
    m_problem.clear();
}

void TonePlayer::fail(const QString& line) {
    m_problem = line;
    emit problemFound(line);
}

void TonePlayer::failToPlay() {
    fail(tr("The sound device would not play: Tune works on without its tone."));
}

// A sink that stops with an error has lost its device, or never had it.
void TonePlayer::sinkStateChanged() {
    if (!m_sink || m_sink->state() != QAudio::StoppedState || m_sink->error() == QAudio::NoError)
        return;
    // The sink may be inside its own signal: it goes once control is back in the event loop,
    // before the source it reads, or with the player, whichever comes first.
    m_sink->disconnect(this);
    for (QObject* gone :
         {static_cast<QObject*>(m_sink.release()), static_cast<QObject*>(m_source.release())}) {
        gone->setParent(this);
        gone->deleteLater();
    }
    failToPlay();
}
