/*
 * Turns the louder channel's high-passed level into one gain, applied alike to both channels so
 * that the stereo image holds still. Each block first refreshes whatever the knobs changed, then
 * takes the level through peak envelope, knee and smoothing to a gain in dB, multiplies the audio
 * by it and blends in the dry signal. Filter, envelope, smoothing and window states carry over
 * from block to block. The sample rate has to be set before the knobs, since the time coefficients
 * are worked out from it.
 */
#include "mix/GlueUnit.h"
#include "mix/WideRun.h"
#include "mix/BiquadDesign.h"
#include "mix/BlockOps.h"
#include "mix/FastMath.h"
#include "mix/OnePole.h"
#include "mix/SkewedParts.h"
#include "mix/StereoBiquad.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void GlueUnit::prepare (double sampleRate)
{
    // A rate of zero, below zero or NaN falls back to 44100, so no later division meets it.
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // The corner is 90 Hz unless the rate is below 200, where 0.45 of the rate keeps it under
    // Nyquist.
    sideChain.c = highPassCoefficients (rate, std::min (0.45 * rate, 90.0), 1.0 / std::sqrt (2.0));
    detectorRelease = onePoleCoefficient (0.01, rate);
    autoSmooth = onePoleCoefficient (0.015, rate);
    // Half a second of entries: 24000 at 48 kHz.
    window.resize ((int) std::lround (rate * 0.5));
    // No clamped knob position is -1, so the next setKnobs works out every group again; without
    // this the attack and release coefficients would stay those of the old rate.
    cached = { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    reset();
}

void GlueUnit::reset()
{
    sideChain.clear();
    envelope = smoothed = autoFloor = 0.0f;
    window.clear();
}

void GlueUnit::setKnobs (const GlueKnobs& k) noexcept
{
    // Each group is compared with the raw knob value it was last built from, so a still knob costs
    // one comparison and no pow.
    if (k.threshold != cached.threshold)
    {
        cached.threshold = k.threshold;
        const float t = std::clamp (k.threshold, 0.0f, 1.0f);
        // Two straight pieces that meet at -14 dB: 0 gives -40, 0.5 gives -14 and 1 gives 0 dB.
        threshold = t < 0.5f ? -40.0f + 52.0f * t : -14.0f + 28.0f * (t - 0.5f);
        // The linear level 3 dB under the threshold, where the soft knee begins.
        gate = std::pow (10.0f, (threshold - 3.0f) / 20.0f);
    }
    if (k.ratio != cached.ratio)
    {
        cached.ratio = k.ratio;
        const float q = std::clamp (k.ratio, 0.0f, 1.0f);
        ratio = q < 0.5f ? 1.0f + 3.0f * q : 2.5f + 15.0f * (q - 0.5f);
    }
    if (k.attack != cached.attack)
    {
        cached.attack = k.attack;
        const double a = std::clamp (k.attack, 0.0f, 1.0f);
        // Two exponential pieces that meet at 12 ms: 0 gives 0.5 ms, 0.5 gives 12 ms and 1 about
        // 100 ms.
        const double ms = a < 0.5 ? 0.5 * std::pow (24.0, 2.0 * a) : 12.0 * std::pow (8.333333, 2.0 * (a - 0.5));
        attackCoef = onePoleCoefficient (ms * 0.001, rate);
    }
    if (k.release != cached.release)
    {
        cached.release = k.release;
        const float e = std::clamp (k.release, 0.0f, 1.0f);
        // The top twentieth of the knob selects the automatic release with a fixed 60 ms; the rest
        // is stretched back to 0..1 and runs from 20 ms through 140 ms to about 1000 ms.
        autoRelease = e >= 0.95f;
        double ms = 60.0;
        if (! autoRelease)
        {
            const double e2 = e / 0.95f;
            ms = e2 < 0.5 ? 20.0 * std::pow (7.0, 2.0 * e2) : 140.0 * std::pow (7.142857, 2.0 * (e2 - 0.5));
        }
        releaseCoef = onePoleCoefficient (ms * 0.001, rate);
    }
    if (k.makeup != cached.makeup)
    {
        cached.makeup = k.makeup;
        makeupGain = std::pow (10.0f, 18.0f * std::clamp (k.makeup, 0.0f, 1.0f) / 20.0f);
    }
}

void GlueUnit::process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                        const GlueKnobs& knobs) noexcept
{
    widecurves::runWide ([&] { compress (buffer, dry, mix, knobs); });
}

inline void GlueUnit::compress (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                         const GlueKnobs& knobs) noexcept
{
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    const float amount = std::clamp (mix, 0.0f, 1.0f);
    // Returning here leaves knobs, states and meter as the last processed block left them.
    if (m < 1 || n < 1 || amount <= 0.0f)
        return;
    setKnobs (knobs);

    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;
    // The share of each dB over the threshold that is taken away: ratio 1 gives 0, ratio 4 gives
    // 0.75.
    const float slope = 1.0f - 1.0f / std::max (ratio, 1.0f);
    float largest = 0.0f;
    // In parts, pass by pass over one run of values: the side chain's levels with the detector's
    // envelope, the knee's targets (apart, so that the logarithms vectorise), the window's means,
    // the smoothed reduction with the program-dependent floor, which runs beside the next part's
    // side chain, then the gains. The states sit in locals the buffer's writes cannot alias.
    constexpr int part = 64;
    float envelopes[part], targets[part], means[part], applied[part];
    float envelope = this->envelope, smoothed = this->smoothed, autoFloor = this->autoFloor;
    Biquad chain = sideChain;
#if DUSKER_SSE2
    stereo::SectionPair pair;
    pair.load (sideChain);
    const __m128 signBit = _mm_set1_ps (-0.0f);
#endif
    // |side chain| of the frame, the louder channel's where there are two, into the envelope.
    auto detectAt = [&] (int i, int k) {
        float detector;
        if (right == nullptr)
            detector = std::abs (chain.process (0, left[k]));
        else
        {
#if DUSKER_SSE2
            // Both channels in one register; max_ss (right, left) picks as std::max (left, right)
            // does, NaN included.
            const __m128 y = _mm_andnot_ps (signBit, pair.process (stereo::Vec (_mm_setr_ps (left[k], right[k], 0.0f, 0.0f))).value);
            detector = _mm_cvtss_f32 (_mm_max_ss (_mm_shuffle_ps (y, y, 1), y));
#else
            detector = std::max (std::abs (chain.process (0, left[k])), std::abs (chain.process (1, right[k])));
#endif
        }
        // A rise is taken at once and only a fall is smoothed, so the attack knob alone shapes the
        // onset.
        envelope = detector >= envelope ? detector : detector + (envelope - detector) * detectorRelease;
        envelopes[i] = envelope;
    };
    auto targetsOf = [&] (int, int length) {
        for (int i = 0; i < length; ++i)
        {
            // An envelope of zero comes out near -765 dB rather than minus infinity, so the knee
            // below still picks 0.
            const float over = fastmath::dbFromGain (envelopes[i]) - threshold;
            // The quadratic meets both neighbours: 0 at 3 dB under, 3 x slope at 3 dB over. With
            // ratio 2.5 (slope 0.6), a level right at the threshold is reduced by 9 x 0.6 / 12 =
            // 0.45 dB.
            const float knee = 2.0f * over <= -6.0f ? 0.0f
                             : (2.0f * over < 6.0f ? (over + 3.0f) * (over + 3.0f) * slope / 12.0f : over * slope);
            targets[i] = envelopes[i] > gate ? knee : 0.0f;
        }
        window.pushRun (targets, means, length);
    };
    // The smoothed reduction and the floor: two chains that wait on nothing of each other's.
    auto smoothAt = [&] (int i, int) {
        // Touches none of what detectAt writes, which is what lets the two run side by side on
        // different parts.
        const float target = targets[i];
        // The coefficient is the share of the distance still left after a sample: from 0 towards 4
        // dB with 0.9, the first step reaches 0.4 dB.
        smoothed = target + (smoothed - target) * (target > smoothed ? attackCoef : releaseCoef);
        if (smoothed < 1e-6f)
            smoothed = 0.0f;
        // Under a steady 5 dB of reduction the floor settles at 3 dB. It is tracked with the
        // automatic release off as well, so switching that on finds it already settled.
        const float w = 0.6f * means[i];
        autoFloor = w + (autoFloor - w) * autoSmooth;
        if (autoFloor < 1e-6f)
            autoFloor = 0.0f;
        const float a = autoRelease && autoFloor > smoothed ? autoFloor : smoothed;
        largest = std::max (largest, a);
        applied[i] = a;
    };
    auto applyGains = [&] (int start, int length) {
        // From here the array holds linear gains instead of dB; without reduction the makeup gain
        // is used exactly, with no rounding from the exponential.
        for (int i = 0; i < length; ++i)
            applied[i] = applied[i] > 0.0f ? makeupGain * fastmath::gainFromDb (-applied[i]) : makeupGain;
        for (int i = 0; i < length; ++i)
            left[start + i] *= applied[i];
        if (right != nullptr)
            for (int i = 0; i < length; ++i)
                right[start + i] *= applied[i];
    };
    runSkewedParts<part> (m, detectAt, targetsOf, smoothAt, applyGains);
#if DUSKER_SSE2
    // The stereo path ran its filter state in the register pair, so it has to return to chain
    // before chain is copied to the member.
    if (right != nullptr)
        pair.store (chain);
#endif
    sideChain = chain;
    this->envelope = envelope, this->smoothed = smoothed, this->autoFloor = autoFloor;

    if (envelope < 1e-12f)
    {
        envelope = 0.0f;
        sideChain.clear();
    }
    // Taken from the reductions alone, so makeup gain does not show in it.
    meter.store (-largest, std::memory_order_relaxed);
    if (amount < 1.0f)
        blendWithDry (buffer, dry, n, m, amount);
}
} // namespace dusker
