#include "ui/shared/ModuleResponse.h"
#include "core/RoleTone.h"
#include "mix/BoomDesign.h"
#include "mix/ChorusDesign.h"
#include "mix/SaturationCurve.h"
#include "mix/SendDesign.h"
#include "ui/shared/CurveDrawing.h"
#include "ui/shared/ResponseCurves.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <cmath>
#include <complex>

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

using Complex = std::complex<double>;
// The rate the curves are drawn at, as the strip would run them there.
constexpr double drawRate = 48000.0;

// e^(-jw) at hz for the draw rate.
Complex unitDelay (double hz) noexcept
{
    return std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * std::clamp (hz, 1.0, 0.499 * drawRate) / drawRate);
}

// The saturation for a quiet signal: the curve's slope at rest, through the tone knob's
// low-pass, blended by its mix; then the dust's air shelf (the dust's noise is no gain).
double saturationGain (const Lane& lane, double hz)
{
    const SoundModules& m = lane.modules;
    const RoleTone& row = moduleSpec ((int) lane.role);
    const Complex z = unitDelay (hz);
    Complex h = 1.0;
    if (const float q = unit (lane.saturate); q >= 0.005f)
    {
        const SaturationCurve c = saturationCurveFor (row, q, m);
        Complex wet = (double) c.output * c.drive * c.crunch * (1.0 - (double) c.tanhBias * c.tanhBias);
        if (m.satTone < 0.999f)
        {
            const double k = saturationToneStepAt (m.satTone, drawRate);
            wet *= k / (1.0 - (1.0 - k) * z);
        }
        h = 1.0 - (double) c.mix + (double) c.mix * wet;
    }
    if (const float d = unit (lane.dust) * m.satMix; d >= 0.005f)
    {
        const float db = (float) (int) (32.0f * unit (d)) * row.airDb / 32.0f;
        const auto a = juce::dsp::IIR::ArrayCoefficients<float>::makeHighShelf (drawRate, row.airHz, 0.7f,
                                                                                std::pow (10.0f, db / 20.0f));
        h *= ((double) a[0] + (double) a[1] * z + (double) a[2] * z * z) / ((double) a[3] + (double) a[4] * z + (double) a[5] * z * z);
    }
    return std::abs (h);
}

// The boom for a quiet signal: the filter's low and band outputs at hz (its design through
// the bilinear map), mixed by the focus, driven and added back to the dry signal.
double boomGain (const SoundModules& m, double hz)
{
    const BoomDesign d = designBoom (m, drawRate);
    const Complex s (0.0, std::tan (juce::MathConstants<double>::pi * std::clamp (hz, 1.0, 0.499 * drawRate) / drawRate) / d.g);
    const Complex denominator = s * s + (double) d.k * s + 1.0;
    const Complex shaped = ((1.0 - d.focus) + (double) d.focus * s) / denominator;
    return std::abs (1.0 + (double) boomAddScale * boomLevelOf (m) * d.drive * shaped);
}

// The chorus at its mean delay: the dry part and the line's read, whose writes take back the
// feedback of the read before.
double chorusGain (const SoundModules& m, double hz)
{
    const double mix = unit (m.chorusMix);
    const double delay = drawRate * (chorusBaseSeconds (m) + chorusDepthSeconds (m));
    const Complex z = unitDelay (hz);
    const Complex read = std::pow (z, delay);
    return std::abs (1.0 - mix + mix * read / (1.0 - (double) chorusFeedbackGain (m) * read * z));
}

// The effects for a quiet signal at the probe's own frequency: the ring moves all of its wet
// part to the sidebands around the ring's frequency, the fold's quiet part is only lifted,
// and the crush holds every few samples; then the tremolo's mean, the tone's low-pass and the
// mix (the feedback's echo and the crush's steps are not drawn).
double effectsGain (const SoundModules& m, double hz)
{
    const double e = unit (m.effectAmount), mix = unit (m.effectMix);
    const Complex z = unitDelay (hz);
    Complex wet = 0.0;
    switch (std::clamp ((int) m.effectMode, 0, 2))
    {
        case 1: wet = (1.0 + 15.0 * e) * 2.0 / juce::MathConstants<double>::pi; break;
        case 2:
        {
            const int every = std::max ((int) (drawRate / (std::pow (0.015, e) * 18000.0)), 1);
            wet = every == 1 ? Complex (1.0) : (1.0 - std::pow (z, every)) / ((double) every * (1.0 - z));
            break;
        }
        default: break;
    }
    wet *= 1.0 - 0.5 * m.effectDepth;
    if (m.effectTone < 0.999f)
    {
        const double corner = std::min (450.0 * std::pow (42.0, (double) m.effectTone), 0.45 * drawRate);
        const double k = 1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * corner / drawRate);
        wet *= k / (1.0 - (1.0 - k) * z);
    }
    return std::abs (1.0 - mix + mix * wet);
}
} // namespace

float moduleResponse (int kind, const Lane& lane, float hz)
{
    const SoundModules& m = lane.modules;
    const double f = hz;
    switch (std::clamp (kind, 0, module::count - 1))
    {
        case module::saturation: return (float) saturationGain (lane, f);
        case module::boom: return (float) boomGain (m, f);
        case module::chorus: return (float) chorusGain (m, f);
        case module::effect: return (float) effectsGain (m, f);
        case module::reverb:
        {
            // The send as the strip feeds the room: its knob squared, through the cut's high-pass.
            const double send = sendGainOf (unit (lane.reverb));
            if (! sendCutIsUp (unit (m.reverbCut)))
                return (float) send;
            const double k = sendCutStepAt (unit (m.reverbCut), drawRate);
            return (float) (send * std::abs (1.0 - k / (1.0 - (1.0 - k) * unitDelay (f))));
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

float moduleResponseDb (int kind, const Lane& lane, float hz)
{
    return 20.0f * std::log10 (std::max (moduleResponse (kind, lane, hz), 1.0e-9f));
}

float bandAverageGain (int kind, const Lane& lane, float lo, float hi)
{
    return curves::bandAverageGain ([kind, &lane] (float hz) { return moduleResponseDb (kind, lane, hz); }, lo, hi);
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
