#pragma once

#include <span>

// A sine tone rendered sample by sample: its phase runs on without a break, a new pitch is
// reached by a glide, and silence comes and goes with a short fade, so that nothing clicks.
// Plain arithmetic: no clock and no sound device, whoever pulls the samples sets the pace.
class ToneGenerator {
  public:
    // Peak level of the tone, of full scale.
    static constexpr double Level = 0.25;
    // Time constant of the glide: on a scale of octaves, what is left of it shrinks by a factor
    // e every 15 ms, so that two octaves are within 1 % of the new pitch after 80 ms.
    static constexpr double GlideSeconds = 0.015;
    // Length of the fade out to silence and of the fade in from it.
    static constexpr double FadeSeconds = 0.010;

    explicit ToneGenerator(int sampleRateHz);

    // Glides to `hz` (kept below half the sample rate). From silence the tone fades in at `hz`
    // itself. A pitch that is not a positive number silences the tone.
    void setPitch(double hz);
    // Fades out to silence; the samples are exactly zero once the fade is done.
    void setSilent();

    // The next samples of the tone, mono, from -Level to Level.
    void render(std::span<float> samples);

    int sampleRateHz() const { return m_sampleRateHz; }
    // The pitch of the last sample rendered, and the pitch it glides to.
    double pitchHz() const { return m_pitchHz; }
    double targetHz() const { return m_targetHz; }
    // True once a fade to silence is done, and before the first pitch.
    bool isSilent() const { return !m_sounding && m_gain == 0; }

  private:
    int m_sampleRateHz = 0;
    // The part of the remaining glide gone each sample, and the gain's step each sample.
    double m_glideStep = 0;
    double m_fadeStep = 0;
    double m_pitchHz = 0;
    double m_targetHz = 0;
    // In cycles, 0 to 1.
    double m_phase = 0;
    double m_gain = 0;
    bool m_sounding = false;
};
