/*
 * Limits a block in parts of up to 256 samples: each part is driven, optionally soft-clipped,
 * measured for the reduction it needs in dB, then scaled and clipped at the ceiling. prepare has
 * to come first, as the release and smoothing coefficients depend on the rate; process then calls
 * setKnobs before any samples, because limitPart reads only the values derived there. The held
 * reduction and the window carry over from part to part, so the split does not restart the
 * release. Results reach the interface through relaxed atomics, and the loudness meters run only
 * while they are being asked for.
 */
#include "mix/LimitUnit.h"
#include "mix/WideRun.h"
#include "mix/FastMath.h"
#include "mix/OnePole.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// The knee is in dB. baseReleaseMs counts only with automatic release, as the release knob
// replaces it otherwise; windowFactor scales the mean reduction into the automatic floor.
struct Style
{
    float knee, baseReleaseMs, windowFactor;
    bool softClip;
};

constexpr Style styles[3] = {
    { 3.0f, 120.0f, 0.7f, false },
    { 1.0f, 80.0f, 0.45f, false },
    { 0.5f, 30.0f, 0.3f, true },
};
} // namespace

// The bend starts with slope 1, so the joint at half the ceiling is smooth. With c = 1, 0.5 stays
// 0.5 and 1.5 becomes about 1.26, which is still over the ceiling: the limiter and the final clamp
// deal with that. c must be above 0, as it divides.
float softClip (float s, float c) noexcept
{
    const float magnitude = std::abs (s);
    if (magnitude <= 0.5f * c)
        return s;
    const float bent = 0.5f * c + c * fastmath::tanh ((magnitude - 0.5f * c) / c);
    return s < 0.0f ? -bent : bent;
}

void LimitUnit::prepare (double sampleRate)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    autoSmooth = onePoleCoefficient (0.015, rate);
    window.resize ((int) std::lround (rate * 0.4));
    inputMeter.prepare (rate);
    outputMeter.prepare (rate);
    askLapse = (int) rate;
    unaskedSamples = 0;
    // An impossible style makes the next setKnobs recompute even with unchanged knobs, as
    // releaseCoef was worked out for the old rate.
    cachedStyle = -1;
    cachedRelease = cachedCeiling = -1.0f;
    reset();
}

// Forgets the signal but not the knobs: the cached settings and what was derived from them stay
// valid.
void LimitUnit::reset()
{
    held = autoFloor = 0.0f;
    window.clear();
    inputMeter.reset();
    outputMeter.reset();
}

void LimitUnit::setKnobs (float styleKnob, float releaseKnob, float ceiling) noexcept
{
    const int style = styleKnob < 0.25f ? 0 : (styleKnob < 0.75f ? 1 : 2);
    if (style == cachedStyle && releaseKnob == cachedRelease && ceiling == cachedCeiling)
        return;
    cachedStyle = style;
    cachedRelease = releaseKnob;
    cachedCeiling = ceiling;

    const Style& s = styles[style];
    knee = s.knee;
    windowFactor = s.windowFactor;
    softClipping = s.softClip;
    autoRelease = releaseKnob >= 0.95f;
    double ms = s.baseReleaseMs;
    if (! autoRelease)
    {
        const double g = std::clamp (releaseKnob / 0.95, 0.0, 1.0);
        // Two geometric halves meet at 80 ms: 10 ms at the bottom, 80 in the middle, nearing 800
        // below the automatic range. A knob of 0.2375 gives g = 0.25 and about 28 ms.
        ms = g < 0.5 ? 10.0 * std::pow (8.0, 2.0 * g) : 80.0 * std::pow (10.0, 2.0 * (g - 0.5));
    }
    releaseCoef = onePoleCoefficient (ms * 0.001, rate);

    // The floor keeps the logarithm finite and softClip's division defined for a ceiling of 0.
    ceilingGain = std::max (ceiling, 1e-6f);
    ceilingDb = 20.0f * std::log10 (ceilingGain);
    // The knee's start as a plain gain, so that quieter samples skip the logarithm. A ceiling of 1
    // with a 3 dB knee gives about 0.708.
    kneeStart = ceilingGain * std::pow (10.0f, -knee / 20.0f);
}

float LimitUnit::limitRun (float* left, float* right, int m, float driveGain) noexcept
{
    return widecurves::runWide ([&] { return limitPart (left, right, m, driveGain); });
}

inline float LimitUnit::limitPart (float* left, float* right, int m, float driveGain) noexcept
{
    // The reduction each sample asks for first, then the window's means over them, then the
    // held reduction, whose every sample waits on the one before.
    float l[partLength], r[partLength], targets[partLength], means[partLength];
    m = std::clamp (m, 0, partLength); // the parts process hands in
    if (m == 0)
        return 0.0f;
    const bool stereo = right != nullptr;
    const float c = ceilingGain;
    for (int i = 0; i < m; ++i)
    {
        l[i] = left[i] * driveGain;
        r[i] = (stereo ? right[i] : 0.0f) * driveGain;
        if (softClipping)
        {
            l[i] = softClip (l[i], c);
            r[i] = softClip (r[i], c);
        }
        // The louder channel decides for both, so they get the same gain and the stereo image does
        // not shift.
        const float p = std::max (std::abs (l[i]), std::abs (r[i]));
        float target = 0.0f;
        if (p > kneeStart)
        {
            // Measured from the bottom of the knee, so the level approaches the ceiling from
            // below. With the ceiling at 0 dB, a knee of 3 and a peak of +3 dB, over is 6 and the
            // target about 3.11, which leaves -0.11 dB.
            const float over = fastmath::dbFromGain (p) - (ceilingDb - knee);
            if (over > 0.0f)
                target = over - knee * fastmath::tanh (over / knee);
        }
        targets[i] = target;
    }
    window.pushRun (targets, means, m);
    float largest = 0.0f;
    for (int i = 0; i < m; ++i)
    {
        // A larger target takes over at once, so there is no attack time; a smaller one lets the
        // reduction decay. The cut to zero below ends the decay and lets the gain return to
        // exactly 1.
        held = std::max (held * releaseCoef, targets[i]);
        if (held < 1e-6f)
            held = 0.0f;
        const float w = windowFactor * means[i];
        // Kept up even with automatic release off, so that switching it on starts from a current
        // value.
        autoFloor = w + (autoFloor - w) * autoSmooth;
        if (autoFloor < 1e-6f)
            autoFloor = 0.0f;
        const float reduction = autoRelease && autoFloor > held ? autoFloor : held;
        largest = std::max (largest, reduction);
        targets[i] = reduction;
    }
    // The gains apart from the release's chain: no sample waits on another's power.
    for (int i = 0; i < m; ++i)
        targets[i] = targets[i] == 0.0f ? 1.0f : fastmath::gainFromDb (-targets[i]);
    // The clamp holds the ceiling whatever the approximated tanh and gain leave over.
    for (int i = 0; i < m; ++i)
        left[i] = std::clamp (targets[i] * l[i], -c, c);
    if (stereo)
        for (int i = 0; i < m; ++i)
            right[i] = std::clamp (targets[i] * r[i], -c, c);
    return largest;
}

void LimitUnit::process (juce::AudioBuffer<float>& buffer, float mix, float ceiling, float driveGain,
                         float style, float release) noexcept
{
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    // mix only decides whether the section runs; above 0 the limiter applies in full.
    if (m < 1 || n < 1 || mix <= 0.0f)
        return;
    setKnobs (style, release, ceiling);

    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;
    float largest = 0.0f;
    // The exchange takes the request and clears it in one step, so each one counts once. The lapse
    // must be tested before the counter is zeroed: after a long gap the meters hold old audio and
    // start again.
    if (loudnessAsked.exchange (false, std::memory_order_relaxed))
    {
        if (unaskedSamples >= askLapse)
        {
            inputMeter.reset();
            outputMeter.reset();
        }
        unaskedSamples = 0;
    }
    else
        unaskedSamples = std::min (unaskedSamples + m, askLapse);
    const bool metered = unaskedSamples < askLapse;
    if (! metered)
    {
        // Unwatched, only the reduction is published; the loudness and peak keep their last
        // readings.
        for (int start = 0; start < m; start += partLength)
            largest = std::max (largest, limitRun (left + start, right != nullptr ? right + start : nullptr,
                                                   std::min (partLength, m - start), driveGain));
        meter.store (-largest, std::memory_order_relaxed);
        return;
    }
    // In parts: the input kept aside, limited in place, then both meters over the part in one
    // pass, where they read what they would before and after sample by sample.
    float input[2][partLength];
    for (int start = 0; start < m; start += partLength)
    {
        const int length = std::min (partLength, m - start);
        // limitRun overwrites the part, so the input meter needs this copy. It is taken before the
        // drive, which the input loudness therefore leaves out.
        std::copy (left + start, left + start + length, input[0]);
        if (right != nullptr)
            std::copy (right + start, right + start + length, input[1]);
        largest = std::max (largest, limitRun (left + start, right != nullptr ? right + start : nullptr, length, driveGain));
        LoudnessMeter::pushRuns (inputMeter, input[0], right != nullptr ? input[1] : nullptr, outputMeter, left + start,
                                 right != nullptr ? right + start : nullptr, length);
    }

    meter.store (-largest, std::memory_order_relaxed);
    inputLoudness.store (inputMeter.loudness(), std::memory_order_relaxed);
    outputLoudness.store (outputMeter.loudness(), std::memory_order_relaxed);
    outputPeak.store (outputMeter.peak(), std::memory_order_relaxed);
}
} // namespace dusker
