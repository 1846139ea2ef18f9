#pragma once

#include "tone/tonegenerator.h"

#include <QAudioFormat>
#include <QIODevice>

#include <mutex>
#include <vector>

// The samples of a tone as a device an audio sink pulls from: every read renders as many whole
// frames as were asked for, in the sink's format (16-bit or float, the one tone on every
// channel). It is open from the start and unbuffered, so that nothing is rendered ahead of what
// the sink asks for and a new pitch is heard as soon as the sink's own buffer allows. Pitch and
// silence may be set from another thread than the one that reads.
class ToneSource : public QIODevice {
    Q_OBJECT
  public:
    // The formats it writes.
    static bool canWrite(const QAudioFormat& format);

    explicit ToneSource(const QAudioFormat& format, QObject* parent = nullptr);

    void setPitch(double hz);
    void setSilent();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    QAudioFormat m_format;
    std::mutex m_mutex;
    ToneGenerator m_generator;
    std::vector<float> m_frames;
};
