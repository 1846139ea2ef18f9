#include "tone/tonegenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A glide this close to its end ends at once.
constexpr double SettledOctaves = 1e-7;
} // namespace

ToneGenerator::ToneGenerator(int sampleRateHz)
    : m_sampleRateHz(std::max(sampleRateHz, 1)),
      m_glideStep(1 - std::exp(-1 / (GlideSeconds * m_sampleRateHz))),
      m_fadeStep(1 / std::max(FadeSeconds * m_sampleRateHz, 1.0)) {}

void ToneGenerator::setPitch(double hz) {
    if (!(hz > 0) || std::isinf(hz)) {
        setSilent();
        return;
    }
    m_targetHz = std::min(hz, 0.45 * m_sampleRateHz);
    if (isSilent()) {
        // A new tone starts at its own pitch, rising from zero.
        m_pitchHz = m_targetHz;
        m_phase = 0;
    }
    m_sounding = true;
}

void ToneGenerator::setSilent() {
    m_sounding = false;
}

void ToneGenerator::render(std::span<float> samples) {
    const double target = m_sounding ? 1.0 : 0.0;
    for (float& sample : samples) {
        if (m_gain == 0 && !m_sounding) {
            sample = 0;
            continue;
        }
        if (m_pitchHz != m_targetHz) {
            const double octaves = std::log2(m_targetHz / m_pitchHz);
            m_pitchHz = std::abs(octaves) < SettledOctaves
                            ? m_targetHz
                            : m_pitchHz * std::exp2(octaves * m_glideStep);
        }
        m_gain = m_gain < target ? std::min(m_gain + m_fadeStep, target)
                                 : std::max(m_gain - m_fadeStep, target);
        m_phase += m_pitchHz / m_sampleRateHz;
        m_phase -= std::floor(m_phase);
        sample = static_cast<float>(Level * m_gain * std::sin(2 * std::numbers::pi * m_phase));
    }
}
