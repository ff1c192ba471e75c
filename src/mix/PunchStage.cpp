/*
 * Shapes hits by comparing three envelopes of the same signal. The fast one standing above the
 * slow one marks an attack, and the long one standing above the fast one marks a sustain; each
 * gap, weighted by its knob, becomes a gain in decibels that is smoothed and applied. prepare sets
 * the time constants and clears the state, and process carries the envelopes and the gain from one
 * buffer to the next.
 */
#include "mix/PunchStage.h"
#include "mix/WideRun.h"
#include "mix/FastMath.h"
#include "mix/OnePole.h"
#include "mix/SkewedParts.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// c is the share of the old envelope that is kept: from 0 towards an input of 1 with c = 0.9, the
// result is 1 + (0 - 1) * 0.9 = 0.1.
inline float follow (float env, float input, float rise, float fall) noexcept
{
    const float c = input > env ? rise : fall;
    return input + (env - input) * c;
}

// The gains the followers ask for; a knob at its centre weighs its term by zero, so its
// logarithm is not taken.
template <bool AttackHeard, bool SustainHeard>
void wantedGains (const float* fasts, const float* slows, const float* longs, float* wanted, int length,
                  float attackWeight, float sustainWeight) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const float f = fasts[i], sl = slows[i], l = longs[i];
        // With f = 0.4 and sl = 0.1 the gap is about 12 dB, so full attack (weight 1) asks for +6
        // dB and none (weight -1) for -6 dB. The 1e-9 floor keeps the division away from zero.
        const float a = AttackHeard && sl < f && sl > 1e-9f ? std::min (fastmath::dbFromGain (f / sl), 24.0f) : 0.0f;
        const float s = SustainHeard && f < l && f > 1e-9f ? std::min (fastmath::dbFromGain (l / f), 24.0f) : 0.0f;
        // Below an envelope of 1e-4 (-80 dB) nothing is shaped. One term alone reaches at most 12
        // dB either way for knobs in 0..1, so the clamp bites only when both add up.
        const float gainDb = std::max (f, l) > 1e-4f ? std::clamp (0.5f * s * sustainWeight + 0.5f * a * attackWeight, -18.0f, 12.0f) : 0.0f;
        wanted[i] = gainDb == 0.0f ? 1.0f : fastmath::gainFromDb (gainDb);
    }
}
} // namespace

void PunchStage::prepare (double sampleRate)
{
    const double r = sampleRate > 0.0 ? sampleRate : 44100.0;
    // Fast and slow differ only in their rise, so they part at an onset and then fall at the same
    // rate. The long one rises like the fast one but falls over 250 ms, which leaves it on top
    // during the tail.
    fastRise = onePoleCoefficient (0.0005, r);
    fastFall = onePoleCoefficient (0.04, r);
    slowRise = onePoleCoefficient (0.015, r);
    slowFall = onePoleCoefficient (0.04, r);
    longRise = onePoleCoefficient (0.0005, r);
    longFall = onePoleCoefficient (0.25, r);
    gainCoef = onePoleCoefficient (0.0002, r);
    reset();
}

void PunchStage::reset() noexcept
{
    fast = slow = longEnv = 0.0f;
    gain = 1.0f;
}

void PunchStage::process (juce::AudioBuffer<float>& buffer, float attack, float sustain) noexcept
{
    widecurves::runWide ([&] { shape (buffer, attack, sustain); });
}

inline void PunchStage::shape (juce::AudioBuffer<float>& buffer, float attack, float sustain) noexcept
{
    // With both knobs at the centre the audio and the stored envelopes are left untouched.
    if (std::abs (attack - 0.5f) <= 1e-5f && std::abs (sustain - 0.5f) <= 1e-5f)
        return;
    // Channels beyond the second pass through unshaped.
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    if (n < 1)
        return;
    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;
    // Maps a knob from 0..1 to -1..1, so 0.75 weighs 0.5 and the centre weighs 0.
    const float attackWeight = 2.0f * attack - 1.0f, sustainWeight = 2.0f * sustain - 1.0f;
    const bool attackHeard = attackWeight != 0.0f, sustainHeard = sustainWeight != 0.0f;
    // In parts: the followers sample by sample, the wanted gains (two logarithms and a power a
    // sample, independent of each other) over the whole part, then the smoothed gain, which
    // runs beside the next part's followers.
    constexpr int part = 64;
    float fasts[part], slows[part], longs[part], wanted[part];
    // The states in locals that the buffer's writes cannot alias, so that they stay in registers.
    float fast = this->fast, slow = this->slow, longEnv = this->longEnv, gain = this->gain;
    // i counts within the part and k within the buffer. The louder channel drives the followers,
    // and both channels get the same gain, so the stereo balance holds.
    auto followAt = [&] (int i, int k) {
        const float e = right != nullptr ? std::max (std::abs (left[k]), std::abs (right[k])) : std::abs (left[k]);
        fast = follow (fast, e, fastRise, fastFall);
        slow = follow (slow, e, slowRise, slowFall);
        longEnv = follow (longEnv, e, longRise, longFall);
        fasts[i] = fast, slows[i] = slow, longs[i] = longEnv;
    };
    auto wantedOf = [&] (int, int length) {
        if (attackHeard && sustainHeard)
            wantedGains<true, true> (fasts, slows, longs, wanted, length, attackWeight, sustainWeight);
        else if (attackHeard)
            wantedGains<true, false> (fasts, slows, longs, wanted, length, attackWeight, sustainWeight);
        else if (sustainHeard)
            wantedGains<false, true> (fasts, slows, longs, wanted, length, attackWeight, sustainWeight);
        else
            wantedGains<false, false> (fasts, slows, longs, wanted, length, attackWeight, sustainWeight);
    };
    auto applyAt = [&] (int i, int k) {
        gain = wanted[i] + (gain - wanted[i]) * gainCoef;
        left[k] *= gain;
        if (right != nullptr)
            right[k] *= gain;
    };
    runSkewedParts<part> (m, followAt, wantedOf, applyAt, [] (int, int) {});
    this->fast = fast, this->slow = slow, this->longEnv = longEnv, this->gain = gain;
}
} // namespace dusker
