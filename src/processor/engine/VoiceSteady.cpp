// The steady path of a voice: the stretches where nothing but the read position (and the
// hand's decay and pitch transient) changes from sample to sample, in tight loops that do
// exactly the arithmetic of the full path, so the samples are the same bit for bit.
#include "processor/engine/Voice.h"
#include "core/SampleData.h"
#include <algorithm>
#include <array>
#include <cmath>

// Every x86-64 processor has SSE2; elsewhere the same arithmetic runs one channel at a time.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define DUSKER_VOICE_SSE2 1
#include <emmintrin.h>
#else
#define DUSKER_VOICE_SSE2 0
#endif

namespace dusker
{
namespace
{
// Whether the envelope sits on its flat top at this age (no shape window, no lane fades):
// the ages where it does are one unbroken stretch, since the envelope position only grows.
bool flatAt (const Voice& v, std::int64_t age) noexcept
{
    const float g = (float) ((double) (age + 1) / v.playLength) + 0.0f;
    return ! (g <= 0.0f || g >= 1.0f) && ! (g < v.params.attack) && ! (g >= 1.0f - v.params.release);
}

// A left and right sample worked on together: each lane does exactly the float operations
// the one-channel code does, in the same order, so the results are the same bit for bit.
#if DUSKER_VOICE_SSE2
struct Pair
{
    __m128 v;
};

inline Pair pairOf (float left, float right) noexcept { return { _mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right)) }; }
inline Pair operator+ (Pair a, Pair b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
inline Pair operator- (Pair a, Pair b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
inline Pair operator* (Pair a, Pair b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
inline float leftOf (Pair a) noexcept { return _mm_cvtss_f32 (a.v); }
inline float rightOf (Pair a) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (a.v, a.v, 1)); }
// As std::clamp: below -1 gives -1, above 1 gives 1, anything else (NaN too) passes.
inline Pair clampUnit (Pair a) noexcept { return { _mm_min_ps (_mm_set1_ps (1.0f), _mm_max_ps (_mm_set1_ps (-1.0f), a.v)) }; }
inline Pair thirdOf (Pair a) noexcept { return { _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (a.v), _mm_set1_pd (1.0 / 3.0))) }; }
#else
struct Pair
{
    float left, right;
};

inline Pair pairOf (float left, float right) noexcept { return { left, right }; }
inline Pair operator+ (Pair a, Pair b) noexcept { return { a.left + b.left, a.right + b.right }; }
inline Pair operator- (Pair a, Pair b) noexcept { return { a.left - b.left, a.right - b.right }; }
inline Pair operator* (Pair a, Pair b) noexcept { return { a.left * b.left, a.right * b.right }; }
inline float leftOf (Pair a) noexcept { return a.left; }
inline float rightOf (Pair a) noexcept { return a.right; }
inline Pair clampUnit (Pair a) noexcept { return { std::clamp (a.left, -1.0f, 1.0f), std::clamp (a.right, -1.0f, 1.0f) }; }
inline Pair thirdOf (Pair a) noexcept { return { dusker::thirdOf (a.left), dusker::thirdOf (a.right) }; }
#endif

inline Pair both (float x) noexcept { return pairOf (x, x); }

// One filter section on both channels, as Biquad::process does it on each.
struct PairBiquad
{
    Pair b0, b1, b2, a1, a2, s1, s2;

    explicit PairBiquad (const Biquad& q) noexcept
        : b0 (both (q.c.b0)), b1 (both (q.c.b1)), b2 (both (q.c.b2)), a1 (both (q.c.a1)), a2 (both (q.c.a2)),
          s1 (pairOf (q.s1[0], q.s1[1])), s2 (pairOf (q.s2[0], q.s2[1]))
    {
    }

    Pair process (Pair x) noexcept
    {
        const Pair y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    void storeInto (Biquad& q) const noexcept
    {
        q.s1[0] = leftOf (s1);
        q.s1[1] = rightOf (s1);
        q.s2[0] = leftOf (s2);
        q.s2[1] = rightOf (s2);
    }
};

// What the steady path of a voice does per sample.
struct SteadyStage
{
    double step = 1.0;
    bool transient = false, decay = false, drive = false;
    int filters = 0;
    bool straight = false;  // nothing but the sound at its own rate from a whole sample
};

SteadyStage steadyStage (const Voice& v) noexcept
{
    SteadyStage stage;
    const auto& tone = v.tone;
    stage.transient = v.toneOn && tone.transientCoefficient > 0.0f && tone.transientRatio > 1.0f;
    stage.step = v.increment * (v.toneOn ? (double) tone.transientRatio : 1.0);
    stage.decay = v.toneOn && tone.decay;
    stage.filters = v.toneOn ? tone.filterCount : 0;
    stage.drive = v.toneOn && tone.drive > 1.0001f;
    stage.straight = v.eqStageCount == 0 && stage.filters == 0 && ! stage.drive && ! stage.decay && ! stage.transient
                     && stage.step == 1.0 && v.readPosition == std::floor (v.readPosition);
    return stage;
}

// One voice's own part of a steady stretch: its level and read position, sample by sample.
struct VoiceLanes
{
    const float* srcL;
    const float* srcR;
    double position, increment, step;
    float gain, decayGain, decayFactor, ratioNow, coefficient;
    bool decay, transient;

    VoiceLanes (const Voice& v, const SteadyStage& stage) noexcept
        : srcL (v.params.sample->buffer.getReadPointer (0)),
          srcR (v.params.sample->buffer.getReadPointer (v.params.sample->buffer.getNumChannels() > 1 ? 1 : 0)),
          position (v.readPosition), increment (v.increment), step (stage.step), gain (v.params.gain),
          decayGain (v.tone.decayGain), decayFactor (v.tone.decayFactor), ratioNow (v.tone.transientRatio),
          coefficient (v.tone.transientCoefficient), decay (stage.decay), transient (stage.transient)
    {
    }

    // Level, read index and interpolation weight of this sample, then on to the next.
    float level() noexcept
    {
        float t = 1.0f;
        if (decay)
        {
            t = decayGain;
            decayGain *= decayFactor;
        }
        return gain * 1.0f * t;
    }

    void advance() noexcept
    {
        if (transient)
        {
            const double ratio = ratioNow;
            if (ratioNow > 1.0f)
                ratioNow = (ratioNow - 1.0f) * coefficient + 1.0f;
            position += increment * ratio;
        }
        else
        {
            position += step;
        }
    }

    void storeInto (Voice& v) const noexcept
    {
        v.readPosition = position;
        v.tone.decayGain = decayGain;
        v.tone.transientRatio = ratioNow;
    }
};

// The steady path of a voice under its EQ and the hand's tone stage, both channels at once,
// the filter states held in locals through the run.
template <int Filters, bool Drive>
void tonedRun (Voice& v, const SteadyStage& stage, float* outL, float* outR, int index, int run) noexcept
{
    auto& tone = v.tone;
    VoiceLanes lanes (v, stage);
    const int eqCount = v.eqStageCount;
    std::array<PairBiquad, 8> eq { PairBiquad (v.eqStages[0]), PairBiquad (v.eqStages[1]), PairBiquad (v.eqStages[2]),
                                   PairBiquad (v.eqStages[3]), PairBiquad (v.eqStages[4]), PairBiquad (v.eqStages[5]),
                                   PairBiquad (v.eqStages[6]), PairBiquad (v.eqStages[7]) };
    std::array<PairBiquad, 2> filters { PairBiquad (tone.filters[0]), PairBiquad (tone.filters[1]) };
    const Pair driveGain = both (tone.drive), makeup = both (tone.makeup);
    const Pair pan = pairOf (v.leftGain, v.rightGain);

    for (int k = index; k < index + run; ++k)
    {
        const float a = lanes.level();
        const int i = (int) lanes.position;
        const float f = (float) (lanes.position - i);
        const Pair here = pairOf (lanes.srcL[i], lanes.srcR[i]);
        Pair x = ((pairOf (lanes.srcL[i + 1], lanes.srcR[i + 1]) - here) * both (f) + here) * both (a);
        for (int s = 0; s < eqCount; ++s)
            x = eq[(size_t) s].process (x);
        for (int s = 0; s < Filters; ++s)
            x = filters[(size_t) s].process (x);
        if constexpr (Drive)
        {
            const Pair c = clampUnit (driveGain * x);
            x = (c - thirdOf (c * c * c)) * makeup;
        }
        if (outR != nullptr)
        {
            const Pair out = pairOf (outL[k], outR[k]) + x * pan;
            outL[k] = leftOf (out);
            outR[k] = rightOf (out);
        }
        else
        {
            outL[k] += leftOf (x);
        }
        lanes.advance();
    }

    for (int s = 0; s < eqCount; ++s)
        eq[(size_t) s].storeInto (v.eqStages[(size_t) s]);
    for (int s = 0; s < Filters; ++s)
        filters[(size_t) s].storeInto (tone.filters[(size_t) s]);
    lanes.storeInto (v);
}

#if DUSKER_VOICE_SSE2
// Two voices' steady stretches at once, left and right of the first voice in the low lanes,
// of the second in the high ones: the same float operations per lane as one voice alone, and
// each output sample takes the first voice's value and then the second's, as two renders do.
inline __m128 lanesOf (float a, float b) noexcept { return _mm_setr_ps (a, a, b, b); }

struct QuadBiquad
{
    __m128 b0, b1, b2, a1, a2, s1, s2;

    QuadBiquad (const Biquad& p, const Biquad& q) noexcept
        : b0 (lanesOf (p.c.b0, q.c.b0)), b1 (lanesOf (p.c.b1, q.c.b1)), b2 (lanesOf (p.c.b2, q.c.b2)),
          a1 (lanesOf (p.c.a1, q.c.a1)), a2 (lanesOf (p.c.a2, q.c.a2)),
          s1 (_mm_setr_ps (p.s1[0], p.s1[1], q.s1[0], q.s1[1])), s2 (_mm_setr_ps (p.s2[0], p.s2[1], q.s2[0], q.s2[1]))
    {
    }

    __m128 process (__m128 x) noexcept
    {
        const __m128 y = _mm_add_ps (_mm_mul_ps (b0, x), s1);
        s1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, x), _mm_mul_ps (a1, y)), s2);
        s2 = _mm_sub_ps (_mm_mul_ps (b2, x), _mm_mul_ps (a2, y));
        return y;
    }

    void storeInto (Biquad& p, Biquad& q) const noexcept
    {
        alignas (16) float one[4], two[4];
        _mm_store_ps (one, s1);
        _mm_store_ps (two, s2);
        p.s1[0] = one[0], p.s1[1] = one[1], q.s1[0] = one[2], q.s1[1] = one[3];
        p.s2[0] = two[0], p.s2[1] = two[1], q.s2[0] = two[2], q.s2[1] = two[3];
    }
};

template <int Filters, bool Drive>
void tonedPairRun (Voice& first, Voice& second, const SteadyStage& firstStage, const SteadyStage& secondStage,
                   float* outL, float* outR, int index, int run) noexcept
{
    VoiceLanes a (first, firstStage), b (second, secondStage);
    std::array<QuadBiquad, 2> filters { QuadBiquad (first.tone.filters[0], second.tone.filters[0]),
                                        QuadBiquad (first.tone.filters[1], second.tone.filters[1]) };
    const __m128 driveGain = lanesOf (first.tone.drive, second.tone.drive);
    const __m128 makeup = lanesOf (first.tone.makeup, second.tone.makeup);
    const __m128 pan = _mm_setr_ps (first.leftGain, first.rightGain, second.leftGain, second.rightGain);

    for (int k = index; k < index + run; ++k)
    {
        const float levelA = a.level(), levelB = b.level();
        const int i = (int) a.position, j = (int) b.position;
        const float fa = (float) (a.position - i), fb = (float) (b.position - j);
        const __m128 here = _mm_setr_ps (a.srcL[i], a.srcR[i], b.srcL[j], b.srcR[j]);
        const __m128 next = _mm_setr_ps (a.srcL[i + 1], a.srcR[i + 1], b.srcL[j + 1], b.srcR[j + 1]);
        __m128 x = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_sub_ps (next, here), lanesOf (fa, fb)), here),
                               lanesOf (levelA, levelB));
        for (int s = 0; s < Filters; ++s)
            x = filters[(size_t) s].process (x);
        if constexpr (Drive)
        {
            const __m128 c = _mm_min_ps (_mm_set1_ps (1.0f), _mm_max_ps (_mm_set1_ps (-1.0f), _mm_mul_ps (driveGain, x)));
            const __m128 cube = _mm_mul_ps (_mm_mul_ps (c, c), c);
            const __m128d scale = _mm_set1_pd (1.0 / 3.0);
            const __m128 low = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (cube), scale));
            const __m128 high = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (cube, cube)), scale));
            x = _mm_mul_ps (_mm_sub_ps (c, _mm_movelh_ps (low, high)), makeup);
        }
        const __m128 y = _mm_mul_ps (x, pan);
        __m128 out = _mm_unpacklo_ps (_mm_set_ss (outL[k]), _mm_set_ss (outR[k]));
        out = _mm_add_ps (_mm_add_ps (out, y), _mm_movehl_ps (y, y));
        outL[k] = _mm_cvtss_f32 (out);
        outR[k] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, 1));
        a.advance();
        b.advance();
    }

    for (int s = 0; s < Filters; ++s)
        filters[(size_t) s].storeInto (first.tone.filters[(size_t) s], second.tone.filters[(size_t) s]);
    a.storeInto (first);
    b.storeInto (second);
}
#endif

template <int Filters>
void tonedRun (Voice& v, const SteadyStage& stage, float* outL, float* outR, int index, int run) noexcept
{
    if (stage.drive)
        tonedRun<Filters, true> (v, stage, outL, outR, index, run);
    else
        tonedRun<Filters, false> (v, stage, outL, outR, index, run);
}
} // namespace

float thirdOf (float x) noexcept
{
    // The product in double rounds to the float nearest x / 3 (a third never falls close to
    // halfway between two floats), and costs far less than a division.
    return (float) ((double) x * (1.0 / 3.0));
}

int Voice::steadyRun (int limit) const noexcept
{
    // Only the plain middle of a sound: nothing that changes from sample to sample but the
    // read position (and the hand's decay), reading forwards well inside the window.
    if (released || glideOn || resumeFadeLeft > 0 || stopFadeLeft > 0 || params.fadesOn || shapeActive
        || params.reverse)
        return 0;
    // A pitch transient only falls back towards 1, so its first step is the longest.
    if (toneOn && (tone.skipRamp < 1.0f || ! (tone.transientCoefficient < 1.0f)))
        return 0;
    const double step = increment * (toneOn ? (double) tone.transientRatio : 1.0);
    if (! (step >= 1.0e-3) || ! (increment >= 1.0e-3) || ! (readPosition >= mirrorBase - windowEnd + 1.0))
        return 0;

    // A step to spare at the end keeps the last read short of the window's last sample
    // whatever the rounding of the sum.
    const double room = (windowEnd - 1.0 - readPosition) / step - 1.0;
    int run = room < (double) limit ? (int) room : limit;
    if (params.gate >= 0)
        run = (int) std::min ((std::int64_t) run, params.gate - age);
    if (run <= 0 || ! flatAt (*this, age))
        return 0;
    if (flatAt (*this, age + run - 1))
        return run;
    int flat = 1, beyond = run - 1;  // flat at age + flat - 1, not at age + beyond
    while (beyond - flat > 1)
    {
        const int middle = flat + (beyond - flat) / 2;
        (flatAt (*this, age + middle - 1) ? flat : beyond) = middle;
    }
    return flat;
}

void Voice::renderSteady (const float* srcL, const float* srcR, float* outL, float* outR, int index, int run) noexcept
{
    // The same arithmetic as the full path with an envelope of 1: a = gain * 1 * t.
    const float gain = params.gain;
    const auto stage = steadyStage (*this);
    envelope = 1.0f;

    if (stage.straight)
    {
        // At the sound's own rate from a whole sample the interpolation weight is 0: the same
        // sum, but over straight runs of memory.
        const float* l = srcL + (int) readPosition;
        const float* r = srcR + (int) readPosition;
        float* toL = outL + index;
        const float f = 0.0f;
        if (outR != nullptr)
            for (int k = 0; k < run; ++k)
            {
                toL[k] += ((l[k + 1] - l[k]) * f + l[k]) * gain * leftGain;
                outR[index + k] += ((r[k + 1] - r[k]) * f + r[k]) * gain * rightGain;
            }
        else
            for (int k = 0; k < run; ++k)
                toL[k] += ((l[k + 1] - l[k]) * f + l[k]) * gain;
        readPosition += (double) run;
        age += run;
        return;
    }

    const auto toned = stage.filters == 0 ? tonedRun<0> : stage.filters == 1 ? tonedRun<1> : tonedRun<2>;
    toned (*this, stage, outL, outR, index, run);
    age += run;
}

bool Voice::renderWith (Voice& next, juce::AudioBuffer<float>& buffer, int first, int count) noexcept
{
#if DUSKER_VOICE_SSE2
    const auto steadyThrough = [count] (const Voice& v)
    { return v.active && v.delayLeft <= 0 && v.eqStageCount == 0 && v.steadyRun (count) == count; };
    if (count <= 0 || buffer.getNumChannels() < 2 || ! steadyThrough (*this) || ! steadyThrough (next))
        return false;
    const auto mine = steadyStage (*this), theirs = steadyStage (next);
    if (mine.straight || theirs.straight || mine.filters != theirs.filters || mine.drive != theirs.drive)
        return false;
    using Run = void (*) (Voice&, Voice&, const SteadyStage&, const SteadyStage&, float*, float*, int, int) noexcept;
    static constexpr Run runs[2][3] = { { tonedPairRun<0, false>, tonedPairRun<1, false>, tonedPairRun<2, false> },
                                        { tonedPairRun<0, true>, tonedPairRun<1, true>, tonedPairRun<2, true> } };
    runs[mine.drive ? 1 : 0][std::clamp (mine.filters, 0, 2)] (*this, next, mine, theirs, buffer.getWritePointer (0),
                                                               buffer.getWritePointer (1), first, count);
    for (auto* v : { this, &next })
    {
        v->envelope = 1.0f;
        v->age += count;
    }
    return true;
#else
    return false;
#endif
}
} // namespace dusker
