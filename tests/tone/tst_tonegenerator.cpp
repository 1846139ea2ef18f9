// The tone's samples, rendered into buffers and measured: the pitch they carry once a glide has
// settled, a glide that takes its time without a break in the phase, and the fades to and from
// silence, after which the samples are exactly zero.
#include "tone/tonegenerator.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

namespace {
constexpr double Level = ToneGenerator::Level;

std::vector<float> render(ToneGenerator& generator, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * generator.sampleRateHz()));
    generator.render(samples);
    return samples;
}

// The pitch from the rising zero crossings, each placed between its two samples.
double measuredHz(std::span<const float> samples, int sampleRateHz) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t n = 1; n < samples.size(); ++n) {
        if (samples[n - 1] < 0 && samples[n] >= 0) {
            const double at = (n - 1) + samples[n - 1] / (samples[n - 1] - samples[n]);
            if (crossings == 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0;
    return (crossings - 1) * sampleRateHz / (last - first);
}

double peak(std::span<const float> samples) {
    double most = 0;
    for (float sample : samples)
        most = std::max(most, std::abs(double(sample)));
    return most;
}

// The largest step between neighbouring samples.
double largestStep(std::span<const float> samples) {
    double most = 0;
    for (std::size_t n = 1; n < samples.size(); ++n)
        most = std::max(most, std::abs(double(samples[n]) - samples[n - 1]));
    return most;
}
} // namespace

class TestToneGenerator : public QObject {
    Q_OBJECT
  private slots:
    void silentUntilAPitch();
    void settledPitch_data();
    void settledPitch();
    void glideTakesItsTime();
    void glideKeepsThePhase_data();
    void glideKeepsThePhase();
    void buffersOfAnySizeGiveTheSameTone();
    void fadesToSilence_data();
    void fadesToSilence();
    void fadesInAtItsOwnPitch();
};

void TestToneGenerator::silentUntilAPitch() {
    ToneGenerator generator(48000);
    QVERIFY(generator.isSilent());
    QCOMPARE(peak(render(generator, 0.1)), 0.0);
}

// After a glide from one pitch to another, the samples carry the new pitch.
void TestToneGenerator::settledPitch_data() {
    QTest::addColumn<int>("sampleRateHz");
    QTest::addColumn<double>("fromHz");
    QTest::addColumn<double>("toHz");
    QTest::newRow("48 kHz, up two octaves") << 48000 << 400.0 << 1600.0;
    QTest::newRow("44.1 kHz, down two octaves") << 44100 << 1600.0 << 400.0;
    QTest::newRow("48 kHz, 2.5:1") << 48000 << 800.0 << 1131.370849898476;
    QTest::newRow("22.05 kHz, a small step") << 22050 << 1000.0 << 1010.0;
    QTest::newRow("8 kHz, up") << 8000 << 400.0 << 1600.0;
}

void TestToneGenerator::settledPitch() {
    QFETCH(int, sampleRateHz);
    QFETCH(double, fromHz);
    QFETCH(double, toHz);
    ToneGenerator generator(sampleRateHz);
    generator.setPitch(fromHz);
    const std::vector<float> before = render(generator, 0.5);
    QVERIFY(std::abs(measuredHz(before, sampleRateHz) - fromHz) < 0.01);
    generator.setPitch(toHz);
    render(generator, 0.3);
    const std::vector<float> after = render(generator, 0.5);
    QVERIFY2(std::abs(measuredHz(after, sampleRateHz) - toHz) < 0.01,
             qPrintable(QString::number(measuredHz(after, sampleRateHz), 'f', 4)));
    QVERIFY(peak(after) <= Level && peak(after) > 0.9 * Level);
}

// From 400 to 1,600 Hz: not there at once, nearly there after 100 ms.
void TestToneGenerator::glideTakesItsTime() {
    ToneGenerator generator(48000);
    generator.setPitch(400);
    render(generator, 0.1);
    generator.setPitch(1600);
    render(generator, 0.005);
    QVERIFY2(generator.pitchHz() > 450 && generator.pitchHz() < 1000,
             qPrintable(QString::number(generator.pitchHz())));
    render(generator, 0.095);
    QVERIFY2(std::abs(generator.pitchHz() - 1600) < 16,
             qPrintable(QString::number(generator.pitchHz())));
}

// New pitches every few hundred samples, as updates come: every sample follows from the two
// before it as on a sine of the pitch of the moment, so the phase never jumps, and no step
// between samples is larger than the highest pitch allows.
void TestToneGenerator::glideKeepsThePhase_data() {
    QTest::addColumn<int>("sampleRateHz");
    QTest::addColumn<int>("samplesPerUpdate");
    QTest::newRow("48 kHz, 50 updates a second") << 48000 << 960;
    QTest::newRow("44.1 kHz, 20 updates a second") << 44100 << 2205;
    QTest::newRow("48 kHz, an update every 7 samples") << 48000 << 7;
}

void TestToneGenerator::glideKeepsThePhase() {
    QFETCH(int, sampleRateHz);
    QFETCH(int, samplesPerUpdate);
    const double pitches[] = {400, 1600, 700, 1600, 400, 1000, 1001, 1600, 400, 565.7};
    ToneGenerator generator(sampleRateHz);
    std::vector<float> samples;
    std::vector<double> omegas;
    const int updates = sampleRateHz * 6 / 10 / samplesPerUpdate;
    for (int update = 0; update < updates; ++update) {
        generator.setPitch(pitches[update % std::size(pitches)]);
        for (int n = 0; n < samplesPerUpdate; ++n) {
            float sample = 0;
            generator.render(std::span(&sample, 1));
            samples.push_back(sample);
            omegas.push_back(2 * std::numbers::pi * generator.pitchHz() / sampleRateHz);
        }
    }
    // Past the fade in.
    const std::size_t start =
        static_cast<std::size_t>(ToneGenerator::FadeSeconds * sampleRateHz) + 2;
    QVERIFY(samples.size() > start + 1000);
    double worst = 0;
    for (std::size_t n = start; n < samples.size(); ++n) {
        const double predicted = 2 * std::cos(omegas[n]) * samples[n - 1] - samples[n - 2];
        worst = std::max(worst, std::abs(samples[n] - predicted));
    }
    QVERIFY2(worst < 0.002 * Level, qPrintable(QString::number(worst / Level)));
    const double steepest = Level * 2 * std::numbers::pi * 1600 / sampleRateHz;
    QVERIFY2(largestStep(samples) <= steepest * 1.001,
             qPrintable(QString::number(largestStep(samples) / steepest)));
}

// The samples do not depend on how the sink cuts its reads.
void TestToneGenerator::buffersOfAnySizeGiveTheSameTone() {
    ToneGenerator whole(48000);
    ToneGenerator pieces(48000);
    whole.setPitch(400);
    pieces.setPitch(400);
    std::vector<float> one(9600);
    whole.render(std::span(one).first(2000));
    whole.setPitch(1600);
    whole.render(std::span(one).subspan(2000));
    std::vector<float> many(9600);
    std::size_t at = 0;
    for (std::size_t size : {1, 7, 992, 1000}) {
        pieces.render(std::span(many).subspan(at, size));
        at += size;
    }
    pieces.setPitch(1600);
    for (std::size_t size : {3, 4000, 1, 2}) {
        pieces.render(std::span(many).subspan(at, size));
        at += size;
    }
    pieces.render(std::span(many).subspan(at));
    QVERIFY(one == many);
}

// Silence, however asked for, comes by a fade of 10 ms, and then every sample is zero.
void TestToneGenerator::fadesToSilence_data() {
    QTest::addColumn<int>("sampleRateHz");
    QTest::addColumn<double>("silencingHz");
    const double silent = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("told to be silent, 48 kHz") << 48000 << silent;
    QTest::newRow("told to be silent, 8 kHz") << 8000 << silent;
    QTest::newRow("a pitch of 0 Hz") << 44100 << 0.0;
    QTest::newRow("a negative pitch") << 44100 << -400.0;
    QTest::newRow("an infinite pitch") << 44100 << std::numeric_limits<double>::infinity();
}

void TestToneGenerator::fadesToSilence() {
    QFETCH(int, sampleRateHz);
    QFETCH(double, silencingHz);
    ToneGenerator generator(sampleRateHz);
    generator.setPitch(1000);
    std::vector<float> samples = render(generator, 0.1);
    if (std::isnan(silencingHz))
        generator.setSilent();
    else
        generator.setPitch(silencingHz);
    const std::vector<float> fade = render(generator, 0.010);
    const std::vector<float> after = render(generator, 0.2);
    QVERIFY(generator.isSilent());
    QCOMPARE(peak(after), 0.0);
    // Not cut off: the first half of the fade still sounds, the last part hardly.
    QVERIFY(peak(std::span(fade).first(fade.size() / 2)) > Level / 2);
    QVERIFY(peak(std::span(fade).last(fade.size() / 10)) < Level / 8);
    // Nor any click on the way.
    samples.insert(samples.end(), fade.begin(), fade.end());
    samples.insert(samples.end(), after.begin(), after.end());
    QVERIFY(largestStep(samples) <= Level * 2 * std::numbers::pi * 1000 / sampleRateHz * 1.01);
}

// After silence the tone comes back at the pitch it is given, not gliding from the last one,
// and rises over 10 ms from nothing.
void TestToneGenerator::fadesInAtItsOwnPitch() {
    ToneGenerator generator(48000);
    generator.setPitch(1600);
    render(generator, 0.1);
    generator.setSilent();
    render(generator, 0.1);
    generator.setPitch(400);
    const std::vector<float> fade = render(generator, 0.010);
    const std::vector<float> after = render(generator, 0.1);
    QVERIFY(std::abs(fade.front()) < Level / 100);
    QVERIFY(peak(std::span(fade).first(fade.size() / 5)) < Level / 4);
    QVERIFY(std::abs(peak(after) - Level) < 0.001);
    QVERIFY(std::abs(measuredHz(after, 48000) - 400) < 0.01);
    QCOMPARE(generator.pitchHz(), 400.0);
    QVERIFY(largestStep(fade) <= Level * 2 * std::numbers::pi * 400 / 48000 * 1.01);
}

QTEST_GUILESS_MAIN(TestToneGenerator)
#include "tst_tonegenerator.moc"
