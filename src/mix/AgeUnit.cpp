/*
 * Ages a block of audio in place with a wandering delay, crackle, tone filters, a sample rate
 * reducer, saturation and a bit crusher, then blends it with a dry copy. prepare has to come
 * first, as process returns at once until the delay line is ready. Each processed block refreshes
 * its settings from the knobs, runs the delay and then one of two chains, mono or stereo. Both
 * chains share the same filter, reducer and noise members, so a stage changed in one has to change
 * in the other. These states carry over between blocks.
 */
#include "mix/AgeUnit.h"
#include "mix/BiquadDesign.h"
#include "mix/BlockOps.h"
#include "mix/FastMath.h"
#include "mix/StereoBiquad.h"
#include "mix/WideRun.h"
#include <algorithm>
#include <iterator>
#include <cmath>

namespace dusker
{
namespace
{
constexpr std::uint32_t wowSeedXor = 0x85EBCA6Bu;
// Has to cover the longest delay runWow asks for. At full depth and a random value of 1 that is
// about 2.24 ms plus two samples, so a wider sweep there needs a larger value here.
constexpr double wowLongestSeconds = 0.004236772173183396;

float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }
} // namespace

void AgeUnit::prepare (double sampleRate)
{
    // The rate is a divisor throughout, so zero or a negative value falls back to 44100.
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    wowLine.prepare (rate, wowLongestSeconds);
    // Each coefficient is what remains of an exponential after one sample, here with a time
    // constant of 50 ms: at 48000 Hz, exp(-1/2400), about 0.99958.
    depthCoef = (float) std::exp (-1.0 / (rate * 0.05));
    targetCoef = (float) std::exp (-1.0 / (rate * 0.6));
    holdLength = std::max ((int) std::lround (rate * 1.3), 1);
    // No real mode is -1, so the next setKnobs recomputes the coefficients, which depend on the
    // rate, even when the knobs have not moved.
    cachedMode = -1;
    cachedWear = cachedRate = cachedBits = -1.0f;
    reset();
}

void AgeUnit::setSeed (std::uint32_t newSeed) noexcept
{
    // The running noise states are left alone; the new seed takes effect at the next reset.
    seed = noise::nonZero (newSeed);
}

void AgeUnit::clearFilters() noexcept
{
    for (auto& f : filters)
        f.clear();
}

void AgeUnit::reset()
{
    clearFilters();
    clickAmp = popAmp = 0.0f;
    wowLine.clear();
    // A phase of 1 makes the reducer tick on the very first sample instead of waiting out a whole
    // period.
    reducerPhase = 1.0;
    hold[0] = hold[1] = previousInput[0] = previousInput[1] = 0.0f;
    wowDepth = 0.0f;
    randomHeld = {};
    wowPhase = 0.0;
    idle = true;
    crackleState = noise::nonZero (seed);
    // The xor gives the wow a noise sequence apart from the crackle's. It can produce zero, when
    // the seed equals the constant, hence the second nonZero.
    wowNoiseState = noise::nonZero (seed ^ wowSeedXor);
}

// Derives the coefficients and flags the chains read. The powers and filter designs are costly, so
// they are redone only when a knob has changed; the bits knob has its own check because nothing
// else depends on it. Only the coefficients of a filter are replaced, so its state runs on through
// a knob move.
void AgeUnit::setKnobs (float modeKnob, float bitsKnob, float rateKnob, float wearKnob) noexcept
{
    const int newMode = modeKnob < 0.25f ? 0 : (modeKnob < 0.75f ? 1 : 2);
    if (newMode != cachedMode || wearKnob != cachedWear || rateKnob != cachedRate)
    {
        cachedMode = newMode;
        cachedWear = wearKnob;
        cachedRate = rateKnob;
        mode = newMode;
        const float w = clamp01 (wearKnob);
        worn = mode == 2;
        wowTarget = w;
        // The cutoff falls from 16000 Hz at no wear to 3200 Hz at full wear, while the high-pass
        // argument below rises from about 12.9 to 83.7.
        filters[lp1].c = lowPassCoefficients (rate, 16000.0f * std::pow (0.2f, w), 0.72f);
        filters[hp1].c = firstOrderHighPassCoefficients (rate, 20.0 * std::pow (6.5, (double) w) * 0.6435943);
        filters[hp2].c = filters[hp1].c;
        filters[lp2].c = lowPassCoefficients (rate, 12500.0f, 0.6f);
        filters[hp3].c = firstOrderHighPassCoefficients (rate, std::min (0.45 * rate, 19.307829));
        filters[hp4].c = filters[hp3].c;

        const float c = clamp01 (rateKnob / 0.95f);
        // The target rate runs from 3000 Hz at knob 0 through 12000 at 0.475 towards 48000 at
        // 0.95. A target at or near the real rate leaves nothing to reduce, so the stage is
        // bypassed. While it runs, phaseIncrement therefore stays below 0.999, which means at most
        // one tick a sample.
        const double target = 3000.0 * std::pow (16.0, (double) c);
        if (rateKnob >= 0.95f || target >= 0.999 * rate)
        {
            reducing = false;
            secondAntiAlias = false;
            phaseIncrement = 1.0;
        }
        else
        {
            reducing = true;
            phaseIncrement = target / rate;
            const auto t = (float) target;
            if (mode == 1)
            {
                secondAntiAlias = false;
                filters[aa1].c = lowPassCoefficients (rate, 0.5f * t, 0.7071f);
                filters[recon].c = lowPassCoefficients (rate, 0.5f * t, 0.5f);
            }
            else
            {
                secondAntiAlias = true;
                filters[aa1].c = lowPassCoefficients (rate, 0.44f * t, 0.5411961f);
                filters[aa2].c = lowPassCoefficients (rate, 0.44f * t, 1.3065629f);
                filters[recon].c = lowPassCoefficients (rate, 0.46f * t, 0.6f);
            }
        }
        drive = mode == 0 ? 1.1f + 1.5f * w : (mode == 1 ? 1.3f + 1.5f * w : 1.0f + 0.5f * w);
        inverseDrive = 1.0f / drive;
        // Only mode 2 with almost no wear gets a drive this close to 1; the other modes start at
        // 1.1 and 1.3.
        saturating = drive > 1.0001f;
    }

    if (bitsKnob != cachedBits)
    {
        cachedBits = bitsKnob;
        // The knob goes from 16 bits down to 4. At 0.5 it gives 10 bits and 512 steps per unit of
        // level; at 1 it gives 8 steps, so 0.3 becomes 2.4, rounds to 2 and comes out as 0.25. At
        // 0 the crusher is off.
        const float b = 16.0f - 12.0f * clamp01 (bitsKnob);
        crushing = b < 15.999f;
        steps = std::pow (2.0f, b - 1.0f);
        inverseSteps = 1.0f / steps;
    }
}

// Makes one sample of surface noise at amount k: a steady hiss, plus clicks and pops that start at
// random and die away. Every draw comes from the same noise state, so adding, removing or
// reordering one changes the whole sequence that follows from a seed.
float AgeUnit::crackle (float k) noexcept
{
    const float a = noise::bipolar (crackleState);
    const float p = noise::uniform (crackleState);
    const auto r = (float) rate;
    float out;
    if (worn)
    {
        out = a * k * 0.0016f;
        // Dividing by the rate keeps the number of clicks per second independent of it: with k at
        // 1 and 48000 Hz the threshold is about 0.00167 a sample. A new click replaces whatever is
        // left of the last one.
        if (p < 80.0f * k / r)
        {
            const float h = noise::uniform (crackleState);
            clickAmp = (0.006f + 0.03f * h) * k;
            clickDecay = (float) std::exp (-1.0 / (rate * 0.00006));
        }
        const float u = noise::uniform (crackleState);
        if (u < 2.0f * k / r)
        {
            const float sign = noise::uniform (crackleState) < 0.5f ? -1.0f : 1.0f;
            const float u2 = noise::uniform (crackleState);
            popAmp = (0.05f + 0.15f * u2) * k * sign;
            popDecay = (float) std::exp (-1.0 / (rate * 0.00035));
        }
    }
    else
    {
        out = a * k * 0.0079f;
        if (p < 24.0f * k / r)
        {
            const float sign = noise::uniform (crackleState) < 0.5f ? -1.0f : 1.0f;
            const float u = noise::uniform (crackleState);
            clickAmp = (0.04f + 0.14f * u) * k * sign;
            clickDecay = (float) std::exp (-1.0 / (rate * 0.00012));
        }
    }
    if (clickAmp != 0.0f)
    {
        // A click is a burst of noise under a falling level, whereas a pop below is the bare
        // falling level with its sign.
        out += noise::bipolar (crackleState) * clickAmp;
        clickAmp *= clickDecay;
        // Cutting the tail to exactly zero ends the event; otherwise this branch would keep
        // running and drawing noise.
        if (std::abs (clickAmp) < 1e-5f)
            clickAmp = 0.0f;
    }
    // Kept outside the worn branch so that a pop begun in mode 2 can still fade out after a change
    // of mode.
    if (popAmp != 0.0f)
    {
        out += popAmp;
        popAmp *= popDecay;
        if (std::abs (popAmp) < 1e-5f)
            popAmp = 0.0f;
    }
    return out;
}

void AgeUnit::runWow (juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept
{
    // Outside mode 2 the target is zero, but the depth glides there, so the delay shrinks
    // gradually instead of jumping.
    const float target = worn ? wowTarget : 0.0f;
    // The slow values in locals that the line's writes cannot alias.
    float depth = wowDepth;
    auto random = randomHeld;
    double phase = wowPhase;
    std::uint32_t noiseState = wowNoiseState;
    // In radians: about 3.49 a second, one turn in roughly 1.8 seconds.
    const double phaseStep = 3.4871678454846706 / rate;
    // The cosine turns by a phasor seeded afresh from the phase each block, so that its rounding
    // cannot build up: a few multiplies a sample instead of a cosine.
    double cosine = fastmath::cos (phase), sine = fastmath::sin (phase);
    const double turnCos = std::cos (phaseStep), turnSin = std::sin (phaseStep);
    wowLine.run (buffer, channels, samples, ! (target <= 0.0f && wowDepth == 0.0f), [&]() noexcept {
        depth = wowsteps::towardDepth (depth, target, depthCoef);
        random.step (holdLength, targetCoef, noiseState);
        double delay = 0.0;
        if (depth > 0.0f)
            delay = (1.0 - cosine) * depth * 0.0008602969896859216 * rate * (1.0 + 0.3 * random.value)
                    + 2.0 * std::min (depth / 0.02, 1.0);
        // The sine update still needs the old cosine, so the new one waits in a local.
        const double turned = cosine * turnCos - sine * turnSin;
        sine = sine * turnCos + cosine * turnSin;
        cosine = turned;
        // The phase is advanced alongside the phasor because the next block seeds its cosine and
        // sine from it.
        wowsteps::turn (phase, phaseStep);
        return delay;
    });
    wowDepth = depth;
    randomHeld = random;
    wowPhase = phase;
    wowNoiseState = noiseState;
}

// Advances the reducer's clock by one sample and says whether a new held value is due. The
// fraction tells how long before this sample the clock crossed 1, in samples. With an increment of
// 0.25, a phase of 0.9 becomes 1.15, wraps to 0.15 and gives 0.6, so the callers take the value
// 0.6 of the way back to the previous input.
bool AgeUnit::reducerTick (float& fraction) noexcept
{
    fraction = 0.0f;
    if (! reducing)
        return false;
    reducerPhase += phaseIncrement;
    if (reducerPhase < 1.0)
        return false;
    reducerPhase -= 1.0;
    fraction = (float) (reducerPhase / phaseIncrement);
    return true;
}

float AgeUnit::runChain (juce::AudioBuffer<float>& buffer, int n, float dust, NoiseRamp ramp) noexcept
{
    const int m = buffer.getNumSamples();
    float peak = 0.0f;
    // The chain works on a copy: states that cannot alias the samples stay in registers.
    Biquad f[filterCount];
    std::copy (std::begin (filters), std::end (filters), std::begin (f));
    for (int i = 0; i < m; ++i)
    {
        // One crackle value serves all channels, and it enters ahead of the filters so that the
        // later stages colour it too. With dust at zero the generator is not called, so its
        // sequence stands still.
        const float v = dust == 0.0f ? 0.0f : crackle (dust) * ramp.at (i, m);
        float fraction;
        // Ticked once a sample, outside the channel loop; a tick per channel would run the clock
        // too fast.
        const bool tick = reducerTick (fraction);
        for (int ch = 0; ch < n; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            float y = v + x[i];
            y = f[hp1].process (ch, y);
            y = f[hp2].process (ch, y);
            y = f[lp1].process (ch, y);
            if (worn)
            {
                y = f[lp2].process (ch, y);
                y = f[hp3].process (ch, y);
                y = f[hp4].process (ch, y);
            }
            if (reducing)
            {
                y = f[aa1].process (ch, y);
                if (secondAntiAlias)
                    y = f[aa2].process (ch, y);
                if (tick)
                    hold[ch] = y - (y - previousInput[ch]) * fraction;
                // Updated only after the hold, which interpolates towards the input of the sample
                // before.
                previousInput[ch] = y;
                y = hold[ch];
            }
            if (saturating)
                y = fastmath::tanh (y * drive) * inverseDrive;
            if (crushing)
                y = std::round (y * steps) * inverseSteps;
            // Smooths the steps of the held signal, and so comes after the saturation and crusher.
            if (reducing)
                y = f[recon].process (ch, y);
            x[i] = y;
            peak = std::max (peak, std::abs (y));
        }
    }
    // Without this copy back the filters would start every block from their old states.
    std::copy (std::begin (f), std::end (f), std::begin (filters));
    return peak;
}

#if DUSKER_SSE2
namespace
{
// The saturation (at a drive above 0) and the crusher (at steps above 0) on n frames of four
// floats, left and right first, two frames to a register, with the operations the frames
// would meet one at a time; the other two floats of each frame come out zero.
void curveFrames (float* frames, int n, float drive, float inverseDrive, float steps, float inverseSteps) noexcept
{
    // A drive or steps of 0 switches that curve off. The aligned loads and stores need frames on a
    // 16-byte boundary.
    const __m128 zero = _mm_setzero_ps(), driveGain = _mm_set1_ps (drive), driveInverse = _mm_set1_ps (inverseDrive);
    const __m128 stepsGain = _mm_set1_ps (steps), inverseStepsGain = _mm_set1_ps (inverseSteps);
    auto curve = [&] (__m128 y) {
        if (drive > 0.0f)
            y = _mm_mul_ps (fastmath::tanh4 (_mm_mul_ps (y, driveGain)), driveInverse);
        if (steps > 0.0f)
            y = _mm_mul_ps (fastmath::round4 (_mm_mul_ps (y, stepsGain)), inverseStepsGain);
        return y;
    };
    int i = 0;
    for (; i + 2 <= n; i += 2)
    {
        float* at = frames + 4 * i;
        // Joins the left and right of two frames into one register; the stores below part them
        // again.
        const __m128 y = curve (_mm_movelh_ps (_mm_load_ps (at), _mm_load_ps (at + 4)));
        _mm_store_ps (at, _mm_movelh_ps (y, zero));
        _mm_store_ps (at + 4, _mm_movehl_ps (zero, y));
    }
    // An odd last frame goes through alone, with its two unused floats cleared afterwards.
    if (i < n)
        _mm_store_ps (frames + 4 * i, _mm_movelh_ps (curve (_mm_load_ps (frames + 4 * i)), zero));
}
} // namespace
#endif

// Needs at least two channels, as both write pointers are taken unchecked; process calls it only
// for exactly two.
float AgeUnit::runStereoChain (juce::AudioBuffer<float>& buffer, float dust, NoiseRamp ramp) noexcept
{
    return widecurves::runWide ([&] { return stereoChain (buffer, dust, ramp); });
}

inline float AgeUnit::stereoChain (juce::AudioBuffer<float>& buffer, float dust, NoiseRamp ramp) noexcept
{
    // Both channels side by side through the same sections: the values of runChain, for half
    // the operations and with the states in registers.
    using stereo::Vec;
    const int m = buffer.getNumSamples();
    stereo::SectionPair f[filterCount];
    for (int k = 0; k < filterCount; ++k)
        f[k].load (filters[k]);
    Vec held = stereo::pair (hold[0], hold[1]), before = stereo::pair (previousInput[0], previousInput[1]);
    float peak = 0.0f;
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    // In parts, each through the tone filters first and then the reducer, saturation and
    // crusher: shorter chains a sample, so that more samples are in flight at once.
    constexpr int width = (int) Vec::size();
    constexpr int part = 256;
    alignas (Vec::SIMDRegisterSize) float frames[part * width] {};
#if DUSKER_SSE2
    static_assert (width == 4);
    // The tone sections in pairs, a wavefront through the part (see cascadeInPairs); the worn
    // tone's three pairs and the two anti-alias sections after them run as one wavefront.
    stereo::SectionQuad sections[4];
    // The tone and anti-alias pairs sit in one array in processing order, so a single cascade of
    // four can run straight from one into the other.
    stereo::SectionQuad* const tone = sections;
    stereo::SectionQuad& antiAlias = sections[3];
    tone[0].load (filters[hp1], filters[hp2]);
    tone[1].load (filters[lp1], filters[lp2]);
    tone[2].load (filters[hp3], filters[hp4]);
    antiAlias.load (filters[aa1], filters[aa2]);
    const bool wornAntiAlias = worn && reducing && secondAntiAlias;
#endif
    for (int start = 0; start < m; start += part)
    {
        const int length = std::min (part, m - start);
        for (int i = 0; i < length; ++i)
        {
            // The ramp position counts from the start of the block, not of the part, so the ramp
            // does not restart every 256 samples. Drawing a whole part of crackle ahead keeps the
            // noise sequence of runChain, since no later stage draws from it.
            const float v = dust == 0.0f ? 0.0f : crackle (dust) * ramp.at (start + i, m);
            frames[i * width] = v + x[0][start + i], frames[i * width + 1] = v + x[1][start + i];
        }
#if DUSKER_SSE2
        if (wornAntiAlias)
            stereo::cascadeInPairs<4> (sections, frames, length);
        else if (worn)
            stereo::cascadeInPairs<3> (tone, frames, length);
        else
        {
            // Outside mode 2 only the two high-passes run as a pair. The second pair also holds
            // lp2, which must stay out here, so lp1 runs by itself from f.
            stereo::cascadeInPairs<1> (tone, frames, length);
            for (int i = 0; i < length; ++i)
                f[lp1].process (Vec::fromRawArray (frames + i * width)).copyToRawArray (frames + i * width);
        }
#else
        for (int i = 0; i < length; ++i)
        {
            Vec y = Vec::fromRawArray (frames + i * width);
            y = f[hp1].process (y);
            y = f[hp2].process (y);
            y = f[lp1].process (y);
            if (worn)
            {
                y = f[lp2].process (y);
                y = f[hp3].process (y);
                y = f[hp4].process (y);
            }
            y.copyToRawArray (frames + i * width);
        }
#endif
#if DUSKER_SSE2
        // The anti-alias sections, the reducer's holds, the curves and the reconstruction each
        // in a pass of its own over the part: the curves then take two frames to a register.
        if (reducing)
        {
            if (! secondAntiAlias)
                for (int i = 0; i < length; ++i)
                    f[aa1].process (Vec::fromRawArray (frames + i * width)).copyToRawArray (frames + i * width);
            else if (! wornAntiAlias) // else they ran in the tone's wavefront
                stereo::cascadeInPairs<1> (&antiAlias, frames, length);
            for (int i = 0; i < length; ++i)
            {
                float fraction;
                const Vec y = Vec::fromRawArray (frames + i * width);
                // The held value is written on every frame and replaced only on a tick, which
                // repeats it in between.
                if (reducerTick (fraction))
                    held = y - (y - before) * Vec::expand (fraction);
                before = y;
                held.copyToRawArray (frames + i * width);
            }
        }
        if (saturating || crushing)
            curveFrames (frames, length, saturating ? drive : 0.0f, inverseDrive, crushing ? steps : 0.0f, inverseSteps);
        if (reducing)
            for (int i = 0; i < length; ++i)
                f[recon].process (Vec::fromRawArray (frames + i * width)).copyToRawArray (frames + i * width);
#else
        const Vec driveGain = Vec::expand (drive), driveInverse = Vec::expand (inverseDrive);
        const Vec stepsGain = Vec::expand (steps), inverseStepsGain = Vec::expand (inverseSteps);
        for (int i = 0; i < length; ++i)
        {
            float fraction;
            const bool tick = reducerTick (fraction);
            Vec y = Vec::fromRawArray (frames + i * width);
            if (reducing)
            {
                y = f[aa1].process (y);
                if (secondAntiAlias)
                    y = f[aa2].process (y);
                if (tick)
                    held = y - (y - before) * Vec::expand (fraction);
                before = y;
                y = held;
            }
            if (saturating)
                y = Vec (fastmath::tanh4 ((y * driveGain).value)) * driveInverse;
            if (crushing)
                y = Vec (fastmath::round4 ((y * stepsGain).value)) * inverseStepsGain;
            if (reducing)
                y = f[recon].process (y);
            y.copyToRawArray (frames + i * width);
        }
#endif
        for (int i = 0; i < length; ++i)
        {
            const float l = frames[i * width], r = frames[i * width + 1];
            x[0][start + i] = l, x[1][start + i] = r;
            // Measured on the finished output, so process can tell whether anything is still
            // ringing.
            peak = std::max (peak, std::abs (l));
            peak = std::max (peak, std::abs (r));
        }
    }
    // Writes back every section, including stale copies of those that ran in the quads. The quad
    // stores below must follow, to put the true states over them.
    for (int k = 0; k < filterCount; ++k)
        f[k].store (filters[k]);
#if DUSKER_SSE2
    tone[0].store (filters[hp1], filters[hp2]);
    // These pairs advanced only when worn. Otherwise tone[1] still holds lp1 as it was at the
    // start of the block, and storing it would undo the state just written from f. The same goes
    // for the anti-alias pair when aa1 ran alone.
    if (worn)
    {
        tone[1].store (filters[lp1], filters[lp2]);
        tone[2].store (filters[hp3], filters[hp4]);
    }
    if (reducing && secondAntiAlias)
        antiAlias.store (filters[aa1], filters[aa2]);
#endif
    stereo::split (held, hold[0], hold[1]);
    stereo::split (before, previousInput[0], previousInput[1]);
    return peak;
}

// The caller fills dry with the unprocessed signal beforehand unless mix is 1. At a mix of 0 the
// block passes untouched and all states stand still.
void AgeUnit::process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                       const AgeKnobs& knobs, NoiseRamp ramp) noexcept
{
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    const float amount = clamp01 (mix);
    if (m < 1 || n < 1 || amount <= 0.0f || ! wowLine.isPrepared())
        return;
    setKnobs (knobs.mode, knobs.bits, knobs.rate, knobs.wear);

    // Tested before the wow rewrites the buffer, as the question is whether the input is silent.
    const bool silent = isSilent (buffer, n, m);
    if (! silent)
        idle = false;

    runWow (buffer, n, m);
    // While the wow delays the signal, the dry side takes the delayed version too. Blending it
    // with an undelayed copy would cause comb filtering. It has to be taken here, before the chain
    // changes the buffer.
    if (((worn && wowTarget > 0.0f) || wowDepth > 0.0f) && amount < 1.0f)
        for (int ch = 0; ch < n; ++ch)
            dry.copyFrom (ch, 0, buffer, ch, 0, m);

    const float dust = clamp01 (knobs.dust);
    const float peak = n == 2 ? runStereoChain (buffer, dust, ramp) : runChain (buffer, n, dust, ramp);

    // Silent input alone is not enough: crackle must be off or ramped to nothing, and the filter
    // tails must have died below 1e-7. Only then can the states be zeroed without cutting off
    // something audible.
    if (silent && (dust == 0.0f || (ramp.previous <= 0.0f && ramp.current <= 0.0f)) && peak < 1e-7f)
    {
        for (int ch = 0; ch < n; ++ch)
            buffer.clear (ch, 0, m);
        clearFilters();
        hold[0] = hold[1] = previousInput[0] = previousInput[1] = 0.0f;
        reducerPhase = 1.0;
        // The delay line is cleared once per stretch of silence rather than on every silent block;
        // the next block with sound drops the flag again.
        if (! idle)
        {
            wowLine.clear();
            idle = true;
        }
    }

    if (amount < 1.0f)
        blendWithDry (buffer, dry, n, m, amount);
}
} // namespace dusker
