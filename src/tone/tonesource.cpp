#include "tone/tonesource.h"

#include <cmath>
#include <cstring>

namespace {
// What bytesAvailable offers: a tone never runs out.
constexpr qint64 EndlessBytes = qint64(1) << 30;

template <typename Sample>
void writeFrames(const std::vector<float>& frames, int channels, char* out,
                 Sample (*convert)(float)) {
    for (float value : frames) {
        const Sample sample = convert(value);
        for (int channel = 0; channel < channels; ++channel) {
            std::memcpy(out, &sample, sizeof sample);
            out += sizeof sample;
        }
    }
}

qint16 toInt16(float value) {
    return static_cast<qint16>(std::lround(value * 32767.0f));
}

float toFloat(float value) {
    return value;
}
} // namespace

bool ToneSource::canWrite(const QAudioFormat& format) {
    return format.isValid() && (format.sampleFormat() == QAudioFormat::Int16 ||
                                format.sampleFormat() == QAudioFormat::Float);
}

ToneSource::ToneSource(const QAudioFormat& format, QObject* parent)
    : QIODevice(parent), m_format(format), m_generator(format.sampleRate()) {
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ToneSource::setPitch(double hz) {
    const std::lock_guard lock(m_mutex);
    m_generator.setPitch(hz);
}

void ToneSource::setSilent() {
    const std::lock_guard lock(m_mutex);
    m_generator.setSilent();
}

qint64 ToneSource::bytesAvailable() const {
    return EndlessBytes + QIODevice::bytesAvailable();
}

qint64 ToneSource::readData(char* data, qint64 maxSize) {
    const int bytesPerFrame = m_format.bytesPerFrame();
    if (!canWrite(m_format) || bytesPerFrame <= 0)
        return -1;
    const qint64 frames = maxSize / bytesPerFrame;
    m_frames.resize(static_cast<std::size_t>(frames));
    {
        const std::lock_guard lock(m_mutex);
        m_generator.render(m_frames);
    }
    if (m_format.sampleFormat() == QAudioFormat::Int16)
        writeFrames(m_frames, m_format.channelCount(), data, toInt16);
    else
        writeFrames(m_frames, m_format.channelCount(), data, toFloat);
    return frames * bytesPerFrame;
}

qint64 ToneSource::writeData(const char*, qint64) {
    return -1;
}
