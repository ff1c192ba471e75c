/*
 * Runs a block through a tape model: a moving delay for wow and flutter, then a treble boost, a
 * biased tanh curve and the filters after it, then hiss, then the blend with the dry signal.
 * prepare sets the rate-dependent values and ends in reset, and process does nothing until the
 * delay line is prepared. process calls setKnobs first, which redesigns just what a knob change
 * affects. The same filter states serve a scalar loop, a Vec loop and an SSE2 pipeline, so all
 * three must keep one order of sections. Blocks that are silent in and out clear the states, which
 * lets later silent blocks skip the chain.
 */
#include "mix/TapeUnit.h"
#include "mix/BiquadDesign.h"
#include "mix/BiquadPair.h"
#include "mix/BlockOps.h"
#include "mix/OnePole.h"
#include "mix/FastMath.h"
#include "mix/StereoBiquad.h"
#include "mix/WideRun.h"
#include <algorithm>
#include <iterator>
#include <cmath>
#include <mutex>

namespace dusker
{
namespace
{
constexpr double pi = 3.141592653589793;
// Keeps the wow noise from starting in the same state as the hiss, since both are derived from the
// one seed.
constexpr std::uint32_t wowSeedXor = 0x9E3779B9u;

// One row for each speed mode. emphasisHz is the corner of both the boost before the curve and the
// cut after it.
struct Speed
{
    float emphasisHz, bumpHz, bumpDb, bassCutHz, lossHz, lossQ;
};

constexpr Speed speeds[3] = {
    { 1800.0f, 32.0f, 1.5f, 14.0f, 9500.0f, 0.6f },
    { 3200.0f, 55.0f, 2.0f, 20.0f, 19000.0f, 0.6f },
    { 9000.0f, 100.0f, 2.5f, 32.0f, 24000.0f, 0.7f },
};
using stereo::Vec;

// The gain that brings uniform white noise through the hiss filters out at unit RMS: worked
// out from the filters' impulse response, the same at every preparation at one rate, so it
// is kept for the last rate (every lane strip prepares a tape unit of its own).
float hissNormFor (double rate, float hpCoef, const Biquad& lowPass)
{
    // The lock is held through the computation too, so a second thread at the same rate waits and
    // then finds the result. The rate alone is the key: hpCoef and lowPass must depend on nothing
    // else, as in prepare.
    static std::mutex lock;
    static double knownRate = 0.0;
    static float knownNorm = 1.0f;
    const std::lock_guard<std::mutex> hold (lock);
    if (rate == knownRate)
        return knownNorm;
    // The coefficients alone are copied, so the caller's filter keeps its states.
    Biquad probe;
    probe.c = lowPass.c;
    float previousIn = 0.0f, previousOut = 0.0f;
    double energy = 0.0;
    for (int i = 0; i < 8192; ++i)
    {
        const float s = i == 0 ? 1.0f : 0.0f;
        const float hp = hpCoef * (s + previousOut - previousIn);
        previousIn = s;
        previousOut = hp;
        const float y = probe.process (0, hp);
        energy += (double) y * y;
    }
    knownRate = rate;
    // 0.577 is 1 / sqrt (3), the RMS of uniform noise from -1 to 1. Filtering white noise
    // multiplies its RMS by the root of the impulse response's energy, and the norm is the inverse
    // of that product. The floor keeps the division finite.
    knownNorm = (float) (1.0 / std::max (0.5773502691896258 * std::sqrt (energy), 1e-9));
    return knownNorm;
}
} // namespace

int TapeUnit::speedMode (float speedKnob) noexcept
{
    // The bounds belong to the upper mode: 0.25 gives 1 and 0.75 gives 2.
    return speedKnob < 0.25f ? 0 : (speedKnob < 0.75f ? 1 : 2);
}

TapeEq TapeUnit::designEq (float speedKnob, float biasKnob, double r)
{
    const Speed& s = speeds[speedMode (speedKnob)];
    TapeEq eq;
    // The two shelves cancel for small signals. The curve between them sees the treble 4.5 dB
    // louder, so high frequencies saturate sooner than low ones.
    eq.preEmphasis = highShelfCoefficients (r, s.emphasisHz, 4.5f);
    eq.deEmphasis = highShelfCoefficients (r, s.emphasisHz, -4.5f);
    eq.bumpLowPass = firstOrderLowPassCoefficients (r, s.bumpHz);
    eq.bumpHighPass = firstOrderHighPassCoefficients (r, s.bumpHz);
    // A first-order low-pass and high-pass at one corner together pass half the signal there, in
    // phase. Adding the band times this amount to the direct signal therefore gives 1 + amount / 2
    // at the corner: for 2 dB the amount is 0.518 and the gain 1.259.
    eq.bumpAmount = 2.0f * (std::pow (10.0f, s.bumpDb / 20.0f) - 1.0f);
    // Two equal first-order sections in a row would be 6 dB down at their shared corner. Lowering
    // it by sqrt (sqrt (2) - 1) puts the pair's 3 dB point at bassCutHz: for 20 Hz each section
    // sits near 12.9 Hz.
    eq.bassCut1 = firstOrderHighPassCoefficients (r, s.bassCutHz * 0.6435943);
    eq.bassCut2 = eq.bassCut1;
    eq.highLoss = lowPassCoefficients (r, s.lossHz, s.lossQ);
    // The bias knob tilts the treble from -2.5 dB at 0 to +2.5 dB at 1. At 0.5 the gain is 0 and
    // the filter is left out.
    const float w = 2.5f * (2.0f * std::clamp (biasKnob, 0.0f, 1.0f) - 1.0f);
    eq.tiltOn = std::abs (w) > 1e-4f;
    if (eq.tiltOn)
        eq.tilt = highShelfCoefficients (r, 5000.0f, w);
    return eq;
}

void TapeUnit::prepare (double sampleRate)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    line.prepare (rate, 0.005365596529916618);
    wobbleCoef = onePoleCoefficient (0.03, rate);
    wowCoef = onePoleCoefficient (0.35, rate);
    flutterCoef = onePoleCoefficient (0.1, rate);
    // At least one sample, however low the rate: at 44100 the wow holds for 30870 samples.
    wowHold = std::max ((int) std::lround (0.7 * rate), 1);
    flutterHold = std::max ((int) std::lround (0.23 * rate), 1);
    hissHpCoef = onePoleCoefficient (0.0005305164769729845, rate);
    hissLowPass.c = lowPassCoefficients (rate, 9000.0f, 0.7071f);

    // Must follow the two hiss filter designs above, which it measures.
    hissNorm = hissNormFor (rate, hissHpCoef, hissLowPass);

    // No speed mode is -1, so the next setKnobs designs the filters again even with unmoved knobs.
    // The hiss gain has to be redone as well, because it contains hissNorm.
    cachedSpeed = -1;
    cachedBias = cachedDrive = cachedHiss = -1.0f;
    reset();
}

void TapeUnit::setSeed (std::uint32_t newSeed) noexcept
{
    // Takes effect at the next reset, where both noise states are derived from it.
    seed = newSeed;
}

void TapeUnit::clearFilters() noexcept
{
    for (auto& f : filters)
        f.clear();
}

void TapeUnit::reset()
{
    clearFilters();
    hissLowPass.clear();
    hissIn[0] = hissIn[1] = hissOut[0] = hissOut[1] = 0.0f;
    line.clear();
    wobble = 0.0f;
    wowHeld = flutterHeld = {};
    wowPhase = flutterPhase = 0.0;
    // The next block starts at its own drive and trim instead of ramping from values used before
    // the reset.
    noPrevious = true;
    idle = true;
    // Every reset restarts both noises from the same seed, so a run can be repeated exactly.
    hissState = noise::nonZero (seed);
    wowNoiseState = noise::nonZero (seed ^ wowSeedXor);
}

void TapeUnit::setKnobs (float speedKnob, float biasKnob, float driveKnob, float hissKnob) noexcept
{
    const int speed = speedMode (speedKnob);
    // The mode is compared, not the knob: moving the speed from 0.3 to 0.6 redesigns nothing.
    // Filter states are kept across a redesign, so the sound runs on.
    if (speed != cachedSpeed || biasKnob != cachedBias)
    {
        cachedSpeed = speed;
        cachedBias = biasKnob;
        const TapeEq eq = designEq (speedKnob, biasKnob, rate);
        filters[pre].c = eq.preEmphasis;
        filters[de].c = eq.deEmphasis;
        filters[bumpLp].c = eq.bumpLowPass;
        filters[bumpHp].c = eq.bumpHighPass;
        filters[bass1].c = eq.bassCut1;
        filters[bass2].c = eq.bassCut2;
        filters[loss].c = eq.highLoss;
        filters[tilt].c = eq.tilt;
        bump = eq.bumpAmount;
        tiltOn = eq.tiltOn;
        // While the tilt is off its states stand still. Clearing them keeps old sound from coming
        // out when it is switched on again.
        if (! tiltOn)
            filters[tilt].clear();
        biasOffset = 0.24f * (1.0f - std::clamp (biasKnob, 0.0f, 1.0f));
        tanhOffset = fastmath::tanh (biasOffset); // the curve the samples take, so silence stays silent
        // The slope of tanh at the offset is 1 - tanh², so this restores unit gain for small
        // signals at any bias. At bias 0 the offset is 0.24, its tanh 0.2355 and the norm about
        // 1.059.
        slopeNorm = 1.0f / (1.0f - tanhOffset * tanhOffset);
    }
    if (driveKnob != cachedDrive)
    {
        cachedDrive = driveKnob;
        // From -6 dB at knob 0 to +24 dB at 1, passing unity at 0.2.
        drive = std::pow (10.0f, (30.0f * driveKnob - 6.0f) / 20.0f);
        // Makes a level of 0.25 leave the unbiased curve at 0.25 whatever the drive. At unity
        // drive tanh (0.25) is 0.2449 and the trim 1.021. Quieter signals come out louder as the
        // drive rises.
        trim = 0.25f / std::tanh (0.25f * drive);
    }
    if (hissKnob != cachedHiss)
    {
        cachedHiss = hissKnob;
        // hissNorm brings the noise to unit RMS, so the decibels are its RMS level: -65 dB at knob
        // 0.5, -50 dB at 1 and above.
        hissGain = hissKnob <= 0.0f ? 0.0f
                                    : std::pow (10.0f, (30.0f * std::min (hissKnob, 1.0f) - 80.0f) / 20.0f) * hissNorm;
    }
}

void TapeUnit::runWobble (juce::AudioBuffer<float>& buffer, int channels, int samples, float target) noexcept
{
    // The slow values in locals that the line's writes cannot alias.
    float depth = wobble;
    auto wowAt = wowHeld, flutterAt = flutterHeld;
    double wow = wowPhase, flutter = flutterPhase;
    std::uint32_t noiseState = wowNoiseState;
    // 15 pi radians a second, or 7.5 turns.
    const double flutterStep = 47.12388980384689 / rate;
    // The flag stays true while the depth is still falling towards a zero target, so switching the
    // wobble off fades the delay out instead of dropping it.
    line.run (buffer, channels, samples, ! (target <= 0.0f && wobble == 0.0f), [&]() noexcept {
        depth = wowsteps::towardDepth (depth, target, wobbleCoef);
        wowAt.step (wowHold, wowCoef, noiseState);
        flutterAt.step (flutterHold, flutterCoef, noiseState);
        // Each 1 - cos term is zero or more and begins at zero at phase 0. At 48000, full depth
        // and held values of 0, the wow reaches about 122 samples and the flutter 2. The last term
        // adds up to 2 samples, growing over the first 0.02 of depth, so the delay leaves zero
        // without a jump.
        double delay = 0.0;
        if (depth > 0.0f)
            delay = depth * ((1.0 - fastmath::cos (wow)) * (1.0 + 0.25 * wowAt.value) * rate * 0.001273239544735164
                             + (1.0 - fastmath::cos (flutter)) * (1.0 + 0.3 * flutterAt.value) * rate * 2.12206590789194e-5)
                    + 2.0 * std::min (depth / 0.02, 1.0);
        wowsteps::turn (flutter, flutterStep);
        // Half a turn a second, sped up or slowed by a quarter of the same held value that scales
        // the wow's depth.
        wowsteps::turn (wow, (1.0 + 0.25 * wowAt.value) * pi / rate);
        return delay;
    });
    // process reads wobble right after this to decide whether the dry signal needs the delay as
    // well.
    wobble = depth;
    wowHeld = wowAt;
    flutterHeld = flutterAt;
    wowPhase = wow;
    flutterPhase = flutter;
    wowNoiseState = noiseState;
}

#if DUSKER_SSE2
namespace
{
// The sections after the saturator go two to a register: (de-emphasis, bump low-pass), (bump
// high-pass, first bass cut), (second bass cut, loss) and, with the tilt, (tilt, unused).
void loadHalf (BiquadPair& p, int half, const Biquad& f) noexcept
{
    // Half 0 is lanes 0 and 1, half 1 lanes 2 and 3, left before right in each. The coefficients
    // are doubled for the two channels, while the states differ.
    __m128* v[7] = { &p.b0, &p.b1, &p.b2, &p.a1, &p.a2, &p.s1, &p.s2 };
    const float values[7][2] = { { f.c.b0, f.c.b0 }, { f.c.b1, f.c.b1 }, { f.c.b2, f.c.b2 }, { f.c.a1, f.c.a1 },
                                 { f.c.a2, f.c.a2 }, { f.s1[0], f.s1[1] }, { f.s2[0], f.s2[1] } };
    for (int k = 0; k < 7; ++k)
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, *v[k]);
        // The other two lanes are written back as read, so the halves can be loaded in either
        // order, but the register must hold values beforehand.
        lanes[2 * half] = values[k][0], lanes[2 * half + 1] = values[k][1];
        *v[k] = _mm_load_ps (lanes);
    }
}

// Just the states go back, as the chain leaves the coefficients unchanged.
void storeHalf (const BiquadPair& p, int half, Biquad& f) noexcept
{
    alignas (16) float s1[4], s2[4];
    _mm_store_ps (s1, p.s1);
    _mm_store_ps (s2, p.s2);
    f.s1[0] = s1[2 * half], f.s1[1] = s1[2 * half + 1];
    f.s2[0] = s2[2 * half], f.s2[1] = s2[2 * half + 1];
}

// The frames of a run through the chain after the saturator, software-pipelined (section s on
// frame t - s): curve holds the saturator's values (left, then right from part on); out takes
// each frame times its trim, and peak the largest magnitude, frame after frame. Each step t
// also runs ahead (t), work that waits on none of the chain's.
template <bool Tilt, typename Ahead>
void runBack (BiquadPair (&pairs)[4], const float* curve, int part, int n, __m128 offset, __m128 norm, __m128 bump,
              const float* trims, float* const* out, float& peak, const Ahead& ahead) noexcept
{
    using namespace biquadpair;
    constexpr int stages = Tilt ? 7 : 6;
    BiquadPair p0 = pairs[0], p1 = pairs[1], p2 = pairs[2], p3 = pairs[3];
    const __m128 zero = _mm_setzero_ps();
    // Each pair's output of the step before, and the de-emphasis outputs of two and three steps
    // before, which the bump adds back to its band.
    __m128 o0 = zero, o1 = zero, o2 = zero, o3 = zero, de2 = zero, de3 = zero;
    auto step = [&] (int t, auto edges) {
        constexpr bool edge = decltype (edges)::value;
        ahead (t);
        const __m128 y = t < n ? _mm_mul_ps (_mm_sub_ps (_mm_setr_ps (curve[t], curve[part + t], 0.0f, 0.0f), offset), norm)
                               : zero;
        // Each section takes what the section before it put out one step ago, hence the shuffles:
        // the low half gets the new frame, the high half the de-emphasis of frame t - 1.
        const __m128 in0 = _mm_movelh_ps (y, o0);
        // o1's low half is the bump high-pass output for frame t - 3, so it is added to the
        // de-emphasis of that same frame, kept in de3.
        const __m128 banded = _mm_add_ps (de3, _mm_mul_ps (bump, o1));
        const __m128 in1 = _mm_shuffle_ps (o0, banded, _MM_SHUFFLE (1, 0, 3, 2));
        const __m128 in2 = _mm_shuffle_ps (o1, o2, _MM_SHUFFLE (1, 0, 3, 2));
        const __m128 in3 = _mm_movehl_ps (o2, o2);
        // Shifted oldest first, and before o0 is overwritten below.
        de3 = de2;
        de2 = o0;
        if constexpr (edge)
        {
            // Near the ends a section's frame t - s can lie before 0 or past n - 1. Its states
            // must not advance then, or they would not match the block's last frame when stored.
            o0 = stepWhereValid (p0, in0, t, 0, n);
            o1 = stepWhereValid (p1, in1, t, 2, n);
            o2 = stepWhereValid (p2, in2, t, 4, n);
            if constexpr (Tilt)
                o3 = stepWhereValid (p3, in3, t, 6, n);
        }
        else
        {
            o0 = p0.step (in0);
            o1 = p1.step (in1);
            o2 = p2.step (in2);
            if constexpr (Tilt)
                o3 = p3.step (in3);
        }
        // The frame now leaving the last section: without the tilt, step 5 delivers frame 0.
        const int f = t - (stages - 1);
        if (! edge || (f >= 0 && f < n))
        {
            const __m128 last = Tilt ? o3 : _mm_movehl_ps (o2, o2);
            const __m128 v = _mm_mul_ps (last, _mm_set1_ps (trims[f]));
            alignas (16) float lanes[4];
            _mm_store_ps (lanes, v);
            out[0][f] = lanes[0], out[1][f] = lanes[1];
            peak = std::max ({ peak, std::abs (lanes[0]), std::abs (lanes[1]) });
        }
    };
    int t = 0;
    // Fill, steady run and drain. With n = 64 and no tilt, steps 0 to 4 and 64 to 68 are edges and
    // the 59 between need no checks. A run shorter than the pipeline has no steady steps.
    for (; t < std::min (stages - 1, n); ++t)
        step (t, std::true_type {});
    for (; t < n; ++t)
        step (t, std::false_type {});
    for (; t < n + stages - 1; ++t)
        step (t, std::true_type {});
    pairs[0] = p0, pairs[1] = p1, pairs[2] = p2, pairs[3] = p3;
}
} // namespace
#endif

float TapeUnit::runStereoChain (float* const* x, int m, float driveFrom, float trimFrom) noexcept
{
    return widecurves::runWide ([&] { return stereoChain (x, m, driveFrom, trimFrom); });
}

// Works in place on two channels of m samples and returns the output peak. driveFrom and trimFrom
// are the values at the first sample, and the members' values are reached at the last.
inline float TapeUnit::stereoChain (float* const* x, int m, float driveFrom, float trimFrom) noexcept
{
    // In parts: the filter before the saturator on both channels at once, its curve over the
    // part's values in a pass that vectorises, then the filters after it.
    constexpr int width = (int) Vec::size();
    constexpr int part = 64;
    alignas (Vec::SIMDRegisterSize) float frames[part * width] {};
    float curve[2 * part];
    stereo::SectionPair before;
    before.load (filters[pre]);
    const bool ramping = driveFrom != drive || trimFrom != trim;
    // The ramp spans the whole block, not a part: with m = 5 it is 0, 0.25, 0.5, 0.75, 1. A single
    // sample goes straight to the new value, which also avoids dividing by zero.
    auto at = [&] (int j) { return ! ramping ? 0.0f : (m > 1 ? (float) j / (float) (m - 1) : 1.0f); };
    const Vec bias = Vec::expand (biasOffset);
    float peak = 0.0f;
#if DUSKER_SSE2
    BiquadPair chain[4];
    static constexpr Filter order[7] = { de, bumpLp, bumpHp, bass1, bass2, loss, tilt };
    // loadHalf reads the registers before writing them, and seven sections leave the last half of
    // chain[3] unused, so all lanes start as a plain pass-through.
    for (auto& p : chain)
        p = { _mm_set1_ps (1.0f), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(),
              _mm_setzero_ps(), _mm_setzero_ps() };
    for (int k = 0; k < 7; ++k)
        loadHalf (chain[k / 2], k % 2, filters[order[k]]);
    const __m128 offset = _mm_set1_ps (tanhOffset), norm = _mm_set1_ps (slopeNorm), bumpGain = _mm_set1_ps (bump);
    float trims[part];
#else
    stereo::SectionPair f[filterCount];
    for (int k = 0; k < filterCount; ++k)
        f[k].load (filters[k]);
    const Vec offset = Vec::expand (tanhOffset), norm = Vec::expand (slopeNorm), bumpGain = Vec::expand (bump);
#endif
    // A part's frames, and the filter before the saturator on its frame i, in place.
    auto fill = [&] (int from, int length) {
        for (int i = 0; i < length; ++i)
            frames[i * width] = x[0][from + i], frames[i * width + 1] = x[1][from + i];
    };
    auto preStep = [&] (int from, int i) {
        const Vec d = Vec::expand (driveFrom + (drive - driveFrom) * at (from + i));
        ((d * before.process (Vec::fromRawArray (frames + i * width))) + bias).copyToRawArray (frames + i * width);
    };
#if DUSKER_SSE2
    // Each part's first filter runs in the steps of the part before's chain: its own chain then
    // waits on nothing, for the same operations.
    fill (0, std::min (part, m));
    for (int i = 0; i < std::min (part, m); ++i)
        preStep (0, i);
#endif
    for (int start = 0; start < m; start += part)
    {
        const int length = std::min (part, m - start);
#if ! DUSKER_SSE2
        fill (start, length);
        for (int i = 0; i < length; ++i)
            preStep (start, i);
#endif
        // The right channel starts at index 64 even in a short part. The two passes below
        // therefore skip the gap between the channels, which holds no values.
        for (int i = 0; i < length; ++i)
            curve[i] = frames[i * width], curve[part + i] = frames[i * width + 1];
        for (int i = 0; i < length; ++i)
            curve[i] = fastmath::tanh (curve[i]);
        for (int i = part; i < part + length; ++i)
            curve[i] = fastmath::tanh (curve[i]);
#if DUSKER_SSE2
        for (int i = 0; i < length; ++i)
            trims[i] = trimFrom + (trim - trimFrom) * at (start + i);
        // A block of 150 runs as parts of 64, 64 and 22. After the last, nextLength is 0 and ahead
        // has nothing to do.
        const int next = start + part, nextLength = next < m ? std::min (part, m - next) : 0;
        // Overwrites frames, so it has to come after curve has been taken from them.
        fill (next, nextLength);
        const auto ahead = [&] (int t) {
            if (t < nextLength)
                preStep (next, t);
        };
        float* out[2] = { x[0] + start, x[1] + start };
        if (tiltOn)
            runBack<true> (chain, curve, part, length, offset, norm, bumpGain, trims, out, peak, ahead);
        else
            runBack<false> (chain, curve, part, length, offset, norm, bumpGain, trims, out, peak, ahead);
#else
        for (int i = 0; i < length; ++i)
            frames[i * width] = curve[i], frames[i * width + 1] = curve[part + i];
        for (int i = 0; i < length; ++i)
        {
            const Vec t = Vec::expand (trimFrom + (trim - trimFrom) * at (start + i));
            Vec y = (Vec::fromRawArray (frames + i * width) - offset) * norm;
            y = f[de].process (y);
            y = y + bumpGain * f[bumpHp].process (f[bumpLp].process (y));
            y = f[bass1].process (y);
            y = f[bass2].process (y);
            y = f[loss].process (y);
            if (tiltOn)
                y = f[tilt].process (y);
            (y * t).copyToRawArray (frames + i * width);
        }
        for (int i = 0; i < length; ++i)
        {
            x[0][start + i] = frames[i * width], x[1][start + i] = frames[i * width + 1];
            peak = std::max ({ peak, std::abs (frames[i * width]), std::abs (frames[i * width + 1]) });
        }
#endif
    }
    before.store (filters[pre]);
#if DUSKER_SSE2
    for (int k = 0; k < 7; ++k)
        storeHalf (chain[k / 2], k % 2, filters[order[k]]);
#else
    // The first filter ran in before, stored above. f[pre] was never stepped and would put the old
    // states back.
    for (int k = 0; k < filterCount; ++k)
        if (k != pre)
            f[k].store (filters[k]);
#endif
    return peak;
}

void TapeUnit::process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                        const TapeKnobs& knobs, NoiseRamp ramp) noexcept
{
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    const float amount = std::clamp (mix, 0.0f, 1.0f);
    // With no wet amount the unit stands still: phases, noises, filters and the previous drive
    // keep their values.
    if (m < 1 || n < 1 || amount <= 0.0f || ! line.isPrepared())
        return;
    setKnobs (knobs.speed, knobs.bias, knobs.drive, knobs.hiss);

    // Tested before the delay line runs, since the line can still give out earlier sound during a
    // silent block.
    const bool silent = isSilent (buffer, n, m);
    if (! silent)
        idle = false;

    const float wobbleTarget = std::clamp (knobs.wobble, 0.0f, 1.0f);
    runWobble (buffer, n, m, wobbleTarget);
    // The dry signal is taken after the delay and before the chain. Blending a moving delay with
    // an undelayed copy would cause comb filtering.
    if ((wobbleTarget > 0.0f || wobble > 0.0f) && amount < 1.0f)
        for (int ch = 0; ch < n; ++ch)
            dry.copyFrom (ch, 0, buffer, ch, 0, m);

    const float driveFrom = noPrevious ? drive : previousDrive;
    const float trimFrom = noPrevious ? trim : previousTrim;
    const bool ramping = driveFrom != drive || trimFrom != trim;
    float peak = 0.0f;
    // At rest (filters and line cleared) silence through the chain comes out as silence: the
    // chain is left out, the block cleared as below.
    const bool rests = idle && silent && isSilent (buffer, n, m);
    if (! rests && n == 2)
    {
        float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        peak = runStereoChain (x, m, driveFrom, trimFrom);
    }
    else if (! rests)
        for (int ch = 0; ch < n; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            // The chain works on a copy: states that cannot alias the samples stay in registers.
            Biquad f[filterCount];
            // The copy holds both channels' states. It is written back after each channel, so the
            // second pass starts from the first one's results and does not undo them.
            std::copy (std::begin (filters), std::end (filters), std::begin (f));
            for (int j = 0; j < m; ++j)
            {
                // A steady drive needs no ramp: the blend with no difference is the value itself.
                const float v = ! ramping ? 0.0f : (m > 1 ? (float) j / (float) (m - 1) : 1.0f);
                const float d = driveFrom + (drive - driveFrom) * v;
                const float t = trimFrom + (trim - trimFrom) * v;
                float y = f[pre].process (ch, x[j]);
                y = (fastmath::tanh (d * y + biasOffset) - tanhOffset) * slopeNorm;
                y = f[de].process (ch, y);
                y = y + bump * f[bumpHp].process (ch, f[bumpLp].process (ch, y));
                y = f[bass1].process (ch, y);
                y = f[bass2].process (ch, y);
                y = f[loss].process (ch, y);
                if (tiltOn)
                    y = f[tilt].process (ch, y);
                x[j] = y * t;
                peak = std::max (peak, std::abs (x[j]));
            }
            std::copy (std::begin (f), std::end (f), std::begin (filters));
        }
    previousDrive = drive;
    previousTrim = trim;
    noPrevious = false;

    // The peak is measured before the hiss is added, so hiss cannot keep the chain awake. Filter
    // tails below 1e-7 (-140 dB) are cut to true silence.
    if (silent && peak < 1e-7f)
    {
        for (int ch = 0; ch < n; ++ch)
            buffer.clear (ch, 0, m);
        clearFilters();
        // Done once on entering rest.
        if (! idle)
        {
            line.clear();
            idle = true;
        }
    }

    if (hissGain > 0.0f)
    {
        // Channels draw in turn from one noise state, so left and right get different samples.
        for (int i = 0; i < m; ++i)
        {
            const float g = ramp.at (i, m);
            for (int ch = 0; ch < n; ++ch)
            {
                const float s = noise::bipolar (hissState);
                const float hp = hissHpCoef * (s + hissOut[ch] - hissIn[ch]);
                hissIn[ch] = s;
                hissOut[ch] = hp;
                buffer.getWritePointer (ch)[i] += hissLowPass.process (ch, hp) * hissGain * g;
            }
        }
    }

    // The hiss is already in the buffer, so the mix scales it with the rest of the wet signal.
    if (amount < 1.0f)
        blendWithDry (buffer, dry, n, m, amount);
}
} // namespace dusker
