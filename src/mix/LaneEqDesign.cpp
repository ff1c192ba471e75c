/*
 * Turns a lane's equaliser settings into a list of normalised biquad sections: low cut, high cut,
 * then the two bells. The settings are first rounded to whole steps, and the filters are designed
 * from those steps alone, so equal steps at one rate give equal filters. Whether a band is used at
 * all is decided from the unrounded settings.
 */
#include "mix/LaneEqDesign.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <cmath>

namespace dusker
{
bool laneLowCutOn (const LaneEQ& eq) noexcept
{
    return eq.cutLo > eqlimit::shapingCut;
}

bool laneHighCutOn (const LaneEQ& eq) noexcept
{
    return eq.cutHi > eqlimit::shapingCut;
}

bool laneBellOn (const LaneEQ& eq, int bell) noexcept
{
    // The range test comes first, so an index outside 0..1 answers false without reading the
    // array.
    return bell >= 0 && bell < 2 && std::abs (eq.peakG[(size_t) bell]) > eqlimit::shapingGain;
}

LaneEqSteps laneEqSteps (const LaneEQ& eq) noexcept
{
    auto clamp01 = [] (float v) { return std::clamp (v, 0.0f, 1.0f); };
    auto qSteps = [] (float q) {
        // Logarithmic steps from Q 0.3 up, cut towards zero: Q 0.707 gives 12.5, so step 12, which
        // designLaneEq turns back into about 0.68.
        return (int) (48.0f * std::log (std::clamp (q, 0.3f, 8.0f) / 0.3f) / std::log (26.666666f));
    };
    // designLaneEq reads these by position, so the order must match there. Gains are quarter dB:
    // 3.1 dB becomes 12, which is 3 dB.
    return {
        (int) (64.0f * clamp01 (eq.cutLo)),
        (int) (64.0f * clamp01 (eq.cutHi)),
        std::clamp (eq.cutLoSlope, eqlimit::minSlope, eqlimit::maxSlope),
        std::clamp (eq.cutHiSlope, eqlimit::minSlope, eqlimit::maxSlope),
        (int) (128.0f * clamp01 (eq.peakF[0])),
        (int) (128.0f * clamp01 (eq.peakF[1])),
        (int) std::lround (std::clamp (eq.peakG[0], -12.0f, 12.0f) * 4.0f),
        (int) std::lround (std::clamp (eq.peakG[1], -12.0f, 12.0f) * 4.0f),
        qSteps (eq.peakQ[0]),
        qSteps (eq.peakQ[1]),
    };
}

LaneEqDesign designLaneEq (const LaneEqSteps& steps, double rate)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<float>;
    // The Q of section k in a Butterworth cascade of n sections, order 2n: one section gets 0.707,
    // two get 0.541 and 1.307.
    auto butterworthQ = [] (int k, int n) {
        return 1.0f / (2.0f * std::cos ((2.0f * (float) k + 1.0f) * juce::MathConstants<float>::pi / (4.0f * (float) n)));
    };
    const float nyquistLimit = (float) (0.45 * rate);
    LaneEqDesign d;
    d.lowCutCount = steps[2];
    d.highCutCount = steps[3];
    // Step 0 is 20 Hz, 32 about 141 Hz and 64 1000 Hz.
    const float lowHz = std::min (20.0f * std::pow (50.0f, (float) steps[0] / 64.0f), nyquistLimit);
    // Runs downwards, from 20 kHz at step 0 to 400 Hz at 64; at a rate of 44100 the limit holds
    // the top at 19845 Hz.
    const float highHz = std::min (20000.0f * std::pow (0.02f, (float) steps[1] / 64.0f), nyquistLimit);
    for (int k = 0; k < d.lowCutCount; ++k)
        d.lowCut[(size_t) k] = Design::makeHighPass (rate, lowHz, butterworthQ (k, d.lowCutCount));
    for (int k = 0; k < d.highCutCount; ++k)
        d.highCut[(size_t) k] = Design::makeLowPass (rate, highHz, butterworthQ (k, d.highCutCount));
    for (size_t p = 0; p < 2; ++p)
    {
        const float hz = std::min (30.0f * std::pow (533.3333f, (float) steps[4 + p] / 128.0f), nyquistLimit);
        const float q = 0.3f * std::pow (26.666666f, (float) steps[8 + p] / 48.0f);
        const float gain = std::pow (10.0f, (float) steps[6 + p] / 4.0f / 20.0f);
        d.bells[p] = Design::makePeakFilter (rate, hz, q, gain);
    }
    return d;
}

BiquadCoefficients normalisedSection (const RawSection& raw) noexcept
{
    // Raw sections hold a0 in fourth place; a zero there gives all-zero coefficients instead of
    // infinities.
    const float a0inv = raw[3] != 0.0f ? 1.0f / raw[3] : 0.0f;
    return { raw[0] * a0inv, raw[1] * a0inv, raw[2] * a0inv, raw[4] * a0inv, raw[5] * a0inv };
}

// Both cuts and both bells must fit the eight places, so maxSlope can be at most 3. Entries past
// the returned count are left untouched.
int laneEqSections (const LaneEQ& eq, double sampleRate, std::array<BiquadCoefficients, 8>& out)
{
    // Written as a negation so that a NaN rate is turned away too.
    if (! (sampleRate > 0.0) || ! eq.isShaping())
        return 0;
    const LaneEqDesign d = designLaneEq (laneEqSteps (eq), sampleRate);
    int count = 0;
    if (laneLowCutOn (eq))
        for (int k = 0; k < d.lowCutCount; ++k)
            out[(size_t) count++] = normalisedSection (d.lowCut[(size_t) k]);
    if (laneHighCutOn (eq))
        for (int k = 0; k < d.highCutCount; ++k)
            out[(size_t) count++] = normalisedSection (d.highCut[(size_t) k]);
    for (int p = 0; p < 2; ++p)
        if (laneBellOn (eq, p))
            out[(size_t) count++] = normalisedSection (d.bells[(size_t) p]);
    return count;
}
} // namespace dusker
