// The tone as an audio sink reads it: whole frames in the sink's format, the one tone on every
// channel, silence as zeros, and formats it cannot write refused.
#include "tone/tonesource.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
QAudioFormat formatOf(int sampleRateHz, int channels, QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(sampleRateHz);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

template <typename Sample> std::vector<Sample> samplesOf(const QByteArray& bytes) {
    std::vector<Sample> samples(static_cast<std::size_t>(bytes.size()) / sizeof(Sample));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(Sample));
    return samples;
}
} // namespace

class TestToneSource : public QObject {
    Q_OBJECT
  private slots:
    void writesItsFormats_data();
    void writesItsFormats();
    void everyChannelCarriesTheTone_data();
    void everyChannelCarriesTheTone();
    void readsWholeFramesOnly();
};

void TestToneSource::writesItsFormats_data() {
    QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
    QTest::addColumn<bool>("writes");
    QTest::newRow("16-bit") << QAudioFormat::Int16 << true;
    QTest::newRow("float") << QAudioFormat::Float << true;
    QTest::newRow("8-bit") << QAudioFormat::UInt8 << false;
    QTest::newRow("32-bit") << QAudioFormat::Int32 << false;
}

void TestToneSource::writesItsFormats() {
    QFETCH(QAudioFormat::SampleFormat, sampleFormat);
    QFETCH(bool, writes);
    const QAudioFormat format = formatOf(48000, 1, sampleFormat);
    QCOMPARE(ToneSource::canWrite(format), writes);
    ToneSource source(format);
    source.setPitch(1000);
    const QByteArray read = source.read(4 * format.bytesPerFrame());
    QCOMPARE(read.size(), writes ? 4 * format.bytesPerFrame() : 0);
}

void TestToneSource::everyChannelCarriesTheTone_data() {
    QTest::addColumn<int>("channels");
    QTest::newRow("mono") << 1;
    QTest::newRow("stereo") << 2;
    QTest::newRow("5.1") << 6;
}

// A tone at a quarter of full scale: 16-bit samples peak near 8192, floats near 0.25; before a
// pitch, every sample is zero.
void TestToneSource::everyChannelCarriesTheTone() {
    QFETCH(int, channels);
    ToneSource int16(formatOf(48000, channels, QAudioFormat::Int16));
    ToneSource floats(formatOf(48000, channels, QAudioFormat::Float));
    const int frames = 4800;
    for (qint16 sample : samplesOf<qint16>(int16.read(frames * channels * 2)))
        QCOMPARE(sample, qint16(0));
    int16.setPitch(1000);
    floats.setPitch(1000);
    const std::vector<qint16> whole = samplesOf<qint16>(int16.read(frames * channels * 2));
    const std::vector<float> real = samplesOf<float>(floats.read(frames * channels * 4));
    QCOMPARE(whole.size(), std::size_t(frames * channels));
    QCOMPARE(real.size(), std::size_t(frames * channels));
    int wholePeak = 0;
    float realPeak = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const std::size_t first = std::size_t(frame * channels);
        for (int channel = 1; channel < channels; ++channel) {
            QCOMPARE(whole[first + channel], whole[first]);
            QCOMPARE(real[first + channel], real[first]);
        }
        QVERIFY(std::abs(whole[first] - real[first] * 32767) <= 0.5);
        wholePeak = std::max(wholePeak, std::abs(int(whole[first])));
        realPeak = std::max(realPeak, std::abs(real[first]));
    }
    QVERIFY(wholePeak > 8150 && wholePeak <= 8192);
    QVERIFY(realPeak > 0.248f && realPeak <= 0.25f);
}

// A read of a size that ends within a frame stops at the last whole frame.
void TestToneSource::readsWholeFramesOnly() {
    ToneSource source(formatOf(44100, 2, QAudioFormat::Int16));
    source.setPitch(400);
    QCOMPARE(source.read(11).size(), 8);
    QCOMPARE(source.read(3).size(), 0);
    QVERIFY(source.bytesAvailable() > 1'000'000);
}

QTEST_GUILESS_MAIN(TestToneSource)
#include "tst_tonesource.moc"
