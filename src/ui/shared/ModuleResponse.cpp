#include "ui/shared/ModuleResponse.h"
#include "ui/shared/ResponseCurves.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
float unit (float x) noexcept
{
    return std::clamp (x, 0.0f, 1.0f);
}

// The one-pole low-pass the drawing uses for a tone control: 1 / sqrt(1 + (f / corner)^2).
double lowPass (double f, double corner) noexcept
{
    return 1.0 / std::sqrt (1.0 + (f / corner) * (f / corner));
}
} // namespace

float moduleResponse (int kind, const Lane& lane, float hz)
{
    const SoundModules& m = lane.modules;
    const double f = hz;
    constexpr double twoPi = 6.283185307179586;
    switch (std::clamp (kind, 0, module::count - 1))
    {
        case module::saturation:
        {
            const double d = unit (lane.saturate) * m.satMix;
            return (float) (m.satTone >= 0.999f ? 1.0 + 0.9 * d : 1.0 + 0.9 * d * lowPass (f, 600.0 * std::pow (32.0, unit (m.satTone))));
        }
        case module::boom:
        {
            const double x = f / (30.0 * std::pow (6.0, unit (m.boomTune)));
            const double damping = x * (1.8 - 1.5 * m.boomDecay);
            const double e = std::max (std::sqrt (damping * damping + (1.0 - x * x) * (1.0 - x * x)), 0.0001);
            const double g = m.boomFocus;
            return (float) (1.0 + std::tanh (((1.0 - g) / e + g * x / e) * (6.0 * m.boomDrive + 1.0)) * 0.8 * unit (m.boomMix * m.boomAmount));
        }
        case module::chorus:
        {
            const double mix = unit (m.chorusMix);
            return (float) std::abs (std::cos (twoPi * f * (0.03 * m.chorusDelay + 0.005 + 0.007 * m.chorusDepth)) * mix + 1.0 - mix);
        }
        case module::effect:
        {
            const double mix = unit (m.effectMix);
            return m.effectTone >= 0.999f ? 1.0f : (float) (mix * lowPass (f, 450.0 * std::pow (42.0, unit (m.effectTone))) + 1.0 - mix);
        }
        case module::reverb:
        {
            const double cut = unit (m.reverbCut), send = unit (lane.reverb);
            if (cut < 0.001)
                return (float) send;
            const double corner = 30.0 * std::pow (40.0, cut);
            return (float) (send * f / std::sqrt (corner * corner + f * f));
        }
        case module::age:
        {
            const double mix = unit (m.ageAmount);
            const double low = 20.0 * std::pow (6.5, mix);
            return (float) (f / std::sqrt (low * low + f * f) * lowPass (f, 16000.0 * std::pow (0.2, mix)) * mix + 1.0 - mix);
        }
        case module::tape:
        {
            const double mix = unit (m.tapeAmount), x2 = (f / 9000.0) * (f / 9000.0);
            return (float) ((0.708 * x2 + 1.0) / (x2 + 1.0) * mix + 1.0 - mix);
        }
        case module::tone:
        {
            const float db = toneResponseDb (m, 48000.0, hz);
            return db <= -100.0f ? 0.0f : std::pow (10.0f, db / 20.0f);
        }
        default:
            return 1.0f;
    }
}

float bandAverageGain (int kind, const Lane& lane, float lo, float hi)
{
    double value = 0.0;
    if (lo * 1.0005f >= hi)
        value = moduleResponse (kind, lane, lo);
    else
    {
        double sum = 0.0;
        for (int i = 0; i <= 10; ++i)
        {
            const double g = moduleResponse (kind, lane, (float) (lo * std::pow ((double) hi / lo, i / 10.0)));
            sum += g * g;
        }
        value = std::sqrt (sum / 11.0);
    }
    return (float) (20.0 * std::log10 (std::max (value, 0.0001)));
}

float pitchSemitones (const SoundModules& m) noexcept
{
    return (2.0f * m.pitchFine - 1.0f) + (48.0f * m.pitchShift - 24.0f);
}

juce::String pitchShiftText (float semitones)
{
    return (semitones > 0.0f ? "+" : "") + juce::String (semitones, 1) + " ST";
}
} // namespace dusker
