// The steady path of a voice: the stretches where nothing but the read position (and the
// hand's decay and pitch transient) changes from sample to sample, in tight loops that do
// exactly the arithmetic of the full path, so the samples are the same bit for bit.
#include "processor/engine/Voice.h"
#include "core/SampleData.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Sse2.h"
#if DUSKER_WIDE
#include <immintrin.h>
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

// Whether the envelope falls along its release at this age, the sound not yet over: likewise
// one unbroken stretch.
bool fallingAt (const Voice& v, std::int64_t age) noexcept
{
    const float g = (float) ((double) (age + 1) / v.playLength) + 0.0f;
    return ! (g <= 0.0f || g >= 1.0f) && ! (g < v.params.attack) && g >= 1.0f - v.params.release;
}

// The release value the full path works out at an envelope position g, when its bend is the
// straight line.
float fallAt (float g, float release) noexcept
{
    return std::clamp ((1.0f - g) / release, 0.0f, 1.0f);
}

// A left and right sample worked on together: each lane does exactly the float operations
// the one-channel code does, in the same order, so the results are the same bit for bit.
#if DUSKER_SSE2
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
// The float division itself: in a register it costs less than the double multiply thirdOf uses.
inline Pair thirdOf (Pair a) noexcept { return { _mm_div_ps (a.v, _mm_set1_ps (3.0f)) }; }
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
    bool falling = false;   // along a straight release rather than on the flat top
};

SteadyStage steadyStage (const Voice& v) noexcept
{
    SteadyStage stage;
    const auto& tone = v.tone;
    // A ratio whose next step rounds back to itself has stopped: from there the position moves
    // by the same product every sample, the step.
    stage.transient = v.toneOn && tone.transientCoefficient > 0.0f && tone.transientRatio > 1.0f
                      && (tone.transientRatio - 1.0f) * tone.transientCoefficient + 1.0f != tone.transientRatio;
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
    double ageAfter, playLength;  // the age after this sample, as the envelope position takes it
    float gain, decayGain, decayFactor, ratioNow, coefficient, release, envelope = 1.0f;
    bool decay, transient, falling;

    VoiceLanes (const Voice& v, const SteadyStage& stage) noexcept
        : srcL (v.params.sample->buffer.getReadPointer (0)),
          srcR (v.params.sample->buffer.getReadPointer (v.params.sample->buffer.getNumChannels() > 1 ? 1 : 0)),
          position (v.readPosition), increment (v.increment), step (stage.step), ageAfter ((double) (v.age + 1)),
          playLength (v.playLength), gain (v.params.gain), decayGain (v.tone.decayGain), decayFactor (v.tone.decayFactor),
          ratioNow (v.tone.transientRatio), coefficient (v.tone.transientCoefficient), release (v.params.release),
          decay (stage.decay), transient (stage.transient), falling (stage.falling)
    {
    }

    // The level of this sample under the envelope and the hand's decay, then on to the next.
    float level() noexcept
    {
        if (falling)
        {
            envelope = fallAt ((float) (ageAfter / playLength) + 0.0f, release);
            ageAfter += 1.0;
        }
        float t = 1.0f;
        if (decay)
        {
            t = decayGain;
            decayGain *= decayFactor;
        }
        return gain * envelope * t;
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

    // At the sound's own rate from a whole sample, so every read falls on a sample.
    bool straight() const noexcept { return ! transient && step == 1.0 && position == std::floor (position); }

    void storeInto (Voice& v) const noexcept
    {
        v.readPosition = position;
        v.tone.decayGain = decayGain;
        v.tone.transientRatio = ratioNow;
        v.envelope = envelope;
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

#if DUSKER_SSE2
// Two voices' steady stretches at once, left and right of the first voice in the low lanes,
// of the second in the high ones: the same float operations per lane as one voice alone, and
// each output sample takes the first voice's value and then the second's, as two renders do.
inline __m128 lanesOf (float a, float b) noexcept { return _mm_setr_ps (a, a, b, b); }

struct QuadBiquad
{
    __m128 b0, b1, b2, a1, a2, s1, s2;

    QuadBiquad() noexcept = default;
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

    // Only into a voice whose stage this is: the other's section is left as it was.
    void storeInto (Biquad& p, Biquad& q, bool intoP, bool intoQ) const noexcept
    {
        alignas (16) float one[4], two[4];
        _mm_store_ps (one, s1);
        _mm_store_ps (two, s2);
        if (intoP)
            p.s1[0] = one[0], p.s1[1] = one[1], p.s2[0] = two[0], p.s2[1] = two[1];
        if (intoQ)
            q.s1[0] = one[2], q.s1[1] = one[3], q.s2[0] = two[2], q.s2[1] = two[3];
    }
};

// The lanes of the register that belong to a voice whose stage is on; the other voice's lanes
// keep the value they came in with, bit for bit.
inline __m128 maskOf (bool first, bool second) noexcept
{
    return _mm_castsi128_ps (_mm_setr_epi32 (first ? -1 : 0, first ? -1 : 0, second ? -1 : 0, second ? -1 : 0));
}

inline __m128 choose (__m128 mask, __m128 on, __m128 off) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, on), _mm_andnot_ps (mask, off));
}

// The reads of two voices worked in registers, sample by sample: levels, transients and pitch
// ratios on lanes (a, a, b, b), read positions as two doubles. Each lane does the one-voice
// operations (truncation, the double sum, the roundings to float), so the values are the same.
// A voice without decay keeps a level factor of exactly 1 (1 * 1 is 1, and gain * 1 * 1 is what
// it takes alone); one without a pitch transient moves by its step times a ratio of exactly 1,
// which (1 - 1) * c + 1 keeps, so no lane needs a mask. A transient's ratio only falls towards 1
// and stays there, so its step needs no test either.
struct PairReader
{
    __m128d at, increment, ageAfter, playLength;
    __m128 gain, level, g, factor, ratio, coefficient, release, falling, envelope;
    const float* srcL[2];
    const float* srcR[2];
    bool decay[2], transient[2];

    static __m128d wide (double a, double b) noexcept { return _mm_setr_pd (a, b); }

    PairReader (const VoiceLanes& a, const VoiceLanes& b) noexcept
        : at (wide (a.position, b.position)),
          increment (wide (a.transient ? a.increment : a.step, b.transient ? b.increment : b.step)),
          ageAfter (wide (a.ageAfter, b.ageAfter)), playLength (wide (a.playLength, b.playLength)),
          gain (lanesOf (a.gain, b.gain)), level (_mm_mul_ps (gain, _mm_set1_ps (1.0f))),
          g (lanesOf (a.decay ? a.decayGain : 1.0f, b.decay ? b.decayGain : 1.0f)),
          factor (lanesOf (a.decay ? a.decayFactor : 1.0f, b.decay ? b.decayFactor : 1.0f)),
          ratio (lanesOf (a.transient ? a.ratioNow : 1.0f, b.transient ? b.ratioNow : 1.0f)),
          coefficient (lanesOf (a.transient ? a.coefficient : 0.0f, b.transient ? b.coefficient : 0.0f)),
          release (lanesOf (a.falling ? a.release : 1.0f, b.falling ? b.release : 1.0f)),
          falling (maskOf (a.falling, b.falling)), envelope (lanesOf (a.envelope, b.envelope)), srcL { a.srcL, b.srcL }, srcR { a.srcR, b.srcR }, decay { a.decay, b.decay }, transient { a.transient, b.transient }
    {
    }

    bool anyTransient() const noexcept { return transient[0] || transient[1]; }

    // Both channels' sample and the one after it, as (left, left next, right, right next).
    static __m128 twoOf (const float* left, const float* right) noexcept
    {
        return _mm_loadh_pi (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (left))),
                             reinterpret_cast<const __m64*> (right));
    }

    bool anyFalling() const noexcept { return _mm_movemask_ps (falling) != 0; }

    // A falling voice's envelope as the full path works it out (the position in double, then
    // its release value), a flat one's 1.
    __m128 levelNow() noexcept
    {
        const __m128 one = _mm_set1_ps (1.0f), zero = _mm_set1_ps (0.0f);
        const __m128 position = _mm_cvtpd_ps (_mm_div_pd (ageAfter, playLength));
        const __m128 g = _mm_add_ps (_mm_unpacklo_ps (position, position), zero);
        const __m128 fall = _mm_min_ps (one, _mm_max_ps (zero, _mm_div_ps (_mm_sub_ps (one, g), release)));
        envelope = choose (falling, fall, one);
        ageAfter = _mm_add_pd (ageAfter, _mm_set1_pd (1.0));
        return _mm_mul_ps (gain, envelope);
    }

    template <bool Transient, bool Falling>
    __m128 next() noexcept
    {
        const __m128 x = read (_mm_mul_ps (Falling ? levelNow() : level, g));
        g = _mm_mul_ps (g, factor);
        if constexpr (Transient)
        {
            // The ratio before its step moves the position.
            const __m128 one = _mm_set1_ps (1.0f);
            const __m128d r = _mm_cvtps_pd (_mm_shuffle_ps (ratio, ratio, _MM_SHUFFLE (2, 0, 2, 0)));
            ratio = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (ratio, one), coefficient), one);
            at = _mm_add_pd (at, _mm_mul_pd (increment, r));
        }
        else
        {
            at = _mm_add_pd (at, increment);
        }
        return x;
    }

    __m128 read (__m128 gainNow) const noexcept
    {
        const __m128i index = _mm_cvttpd_epi32 (at);
        const __m128 f = _mm_cvtpd_ps (_mm_sub_pd (at, _mm_cvtepi32_pd (index)));
        const int i = _mm_cvtsi128_si32 (index), j = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1));
        const __m128 first = twoOf (srcL[0] + i, srcR[0] + i), second = twoOf (srcL[1] + j, srcR[1] + j);
        const __m128 here = _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 ahead = _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1));
        return _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_sub_ps (ahead, here), _mm_unpacklo_ps (f, f)), here), gainNow);
    }

    void storeInto (VoiceLanes& a, VoiceLanes& b) const noexcept
    {
        alignas (16) double positions[2];
        alignas (16) float gains[4], ratios[4], envelopes[4];
        _mm_store_pd (positions, at);
        _mm_store_ps (gains, g);
        _mm_store_ps (ratios, ratio);
        _mm_store_ps (envelopes, envelope);
        a.position = positions[0], b.position = positions[1];
        a.envelope = envelopes[0], b.envelope = envelopes[2];
        alignas (16) double ages[2];
        _mm_store_pd (ages, ageAfter);
        a.ageAfter = ages[0], b.ageAfter = ages[1];
        if (decay[0])
            a.decayGain = gains[0];
        if (decay[1])
            b.decayGain = gains[2];
        if (transient[0])
            a.ratioNow = ratios[0];
        if (transient[1])
            b.ratioNow = ratios[2];
    }
};

// Which of a pair's voices have the hand's drive.
enum class Driven
{
    none,
    some,
    all
};

// Two voices in one register, left and right of the first in the low lanes, of the second in
// the high ones, and a steady stretch of each worked in parts: the sound read under its level
// one voice after the other, then only the filters sample by sample (they wait on their previous
// sample), then the drive, pan and output over the whole part. The float operations per lane are
// those of one voice alone. The voices may differ in their tone stages: a stage only one of
// them has runs on both and the other keeps its input.
struct VoicePair
{
    static constexpr int part = 128;

    VoiceLanes a, b;
    int filters, stageFilters[2];
    std::array<QuadBiquad, 2> sections;
    __m128 filtered[2], driven, driveGain, makeup, pan;
    Driven driving;
    float* outA[2];
    float* outB[2];
    bool alone;  // the high lanes only copy the first voice and go nowhere

    VoicePair (Voice& first, Voice& second, const SteadyStage& firstStage, const SteadyStage& secondStage,
               float* const* toA, float* const* toB) noexcept
        : a (first, firstStage), b (second, secondStage), filters (std::max (firstStage.filters, secondStage.filters)),
          stageFilters { firstStage.filters, secondStage.filters },
          sections { QuadBiquad (first.tone.filters[0], second.tone.filters[0]),
                     QuadBiquad (first.tone.filters[1], second.tone.filters[1]) },
          filtered { maskOf (firstStage.filters > 0, secondStage.filters > 0),
                     maskOf (firstStage.filters > 1, secondStage.filters > 1) },
          driven (maskOf (firstStage.drive, secondStage.drive)), driveGain (lanesOf (first.tone.drive, second.tone.drive)),
          makeup (lanesOf (first.tone.makeup, second.tone.makeup)),
          pan (_mm_setr_ps (first.leftGain, first.rightGain, second.leftGain, second.rightGain)),
          driving (firstStage.drive && secondStage.drive ? Driven::all
                   : firstStage.drive || secondStage.drive ? Driven::some
                                                           : Driven::none),
          outA { toA[0], toA[1] }, outB { toB[0], toB[1] }, alone (&first == &second)
    {
    }

    bool straight() const noexcept { return a.straight() && b.straight(); }

    // Both voices at their sounds' own rates from whole samples: the interpolation weight is 0
    // and the reads are straight runs of memory, four samples at a time.
    void readStraight (float* xs, int m) noexcept
    {
        alignas (16) float levels[2][part];
        for (int k = 0; k < m; ++k)
        {
            levels[0][k] = a.level();
            levels[1][k] = b.level();
        }
        const int i = (int) a.position, j = (int) b.position;
        const float* from[4] = { a.srcL + i, a.srcR + i, b.srcL + j, b.srcR + j };
        const __m128 zero = _mm_set1_ps (0.0f);
        int k = 0;
        for (; k + 4 <= m; k += 4)
        {
            __m128 r[4];
            for (int c = 0; c < 4; ++c)
            {
                const __m128 here = _mm_loadu_ps (from[c] + k);
                const __m128 next = _mm_loadu_ps (from[c] + k + 1);
                r[c] = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_sub_ps (next, here), zero), here),
                                   _mm_load_ps (levels[c / 2] + k));
            }
            _MM_TRANSPOSE4_PS (r[0], r[1], r[2], r[3]);
            for (int q = 0; q < 4; ++q)
                _mm_store_ps (xs + 4 * (k + q), r[q]);
        }
        for (; k < m; ++k)
            for (int c = 0; c < 4; ++c)
                xs[4 * k + c] = ((from[c][k + 1] - from[c][k]) * 0.0f + from[c][k]) * levels[c / 2][k];
        a.position += (double) m;
        b.position += (double) m;
    }

    // The hand's drive where a voice has it, then the pan.
    template <Driven D>
    __m128 shape (__m128 x) const noexcept
    {
        if constexpr (D != Driven::none)
        {
            const __m128 c = _mm_min_ps (_mm_set1_ps (1.0f), _mm_max_ps (_mm_set1_ps (-1.0f), _mm_mul_ps (driveGain, x)));
            // The float division itself, which thirdOf stands in for one sample at a time.
            const __m128 third = _mm_div_ps (_mm_mul_ps (_mm_mul_ps (c, c), c), _mm_set1_ps (3.0f));
            const __m128 y = _mm_mul_ps (_mm_sub_ps (c, third), makeup);
            x = D == Driven::all ? y : choose (driven, y, x);
        }
        return _mm_mul_ps (x, pan);
    }

    // The adds of four samples from k (at in the outputs) turned into one register per channel;
    // in one buffer each sample takes the first voice's value and then the second's, as two
    // renders do, so the first voice's adds are stored before the second's are loaded.
    void addFour (const float* xs, int at, int k) const noexcept
    {
        __m128 r0 = _mm_load_ps (xs + 4 * k), r1 = _mm_load_ps (xs + 4 * k + 4);
        __m128 r2 = _mm_load_ps (xs + 4 * k + 8), r3 = _mm_load_ps (xs + 4 * k + 12);
        _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
        addChannels (r0, r1, r2, r3, at, k);
    }

    // Four samples from k of each channel, in the order addFour turns them into.
    void addChannels (__m128 r0, __m128 r1, __m128 r2, __m128 r3, int at, int k) const noexcept
    {
        float* const to[4] = { outA[0] + at + k, outA[1] + at + k, outB[0] + at + k, outB[1] + at + k };
        _mm_storeu_ps (to[0], _mm_add_ps (_mm_loadu_ps (to[0]), r0));
        _mm_storeu_ps (to[1], _mm_add_ps (_mm_loadu_ps (to[1]), r1));
        if (! alone)
        {
            _mm_storeu_ps (to[2], _mm_add_ps (_mm_loadu_ps (to[2]), r2));
            _mm_storeu_ps (to[3], _mm_add_ps (_mm_loadu_ps (to[3]), r3));
        }
    }

    void addOne (const float* xs, int at, int k) const noexcept
    {
        outA[0][at + k] += xs[4 * k];
        outA[1][at + k] += xs[4 * k + 1];
        if (! alone)
        {
            outB[0][at + k] += xs[4 * k + 2];
            outB[1][at + k] += xs[4 * k + 3];
        }
    }

    void storeInto (Voice& first, Voice& second) const noexcept
    {
        for (int s = 0; s < filters; ++s)
            sections[(size_t) s].storeInto (first.tone.filters[(size_t) s], second.tone.filters[(size_t) s],
                                            stageFilters[0] > s, stageFilters[1] > s && ! alone);
        a.storeInto (first);
        if (! alone)
            b.storeInto (second);
    }
};

// The filters, drive and pan of one or two pairs over a part, and the adds four samples at a
// time, in one loop: the filters wait on their previous sample and the rest, which nothing waits
// on, fills the time meanwhile. The sections are held in registers (kept in memory, every store
// into the part would make them wait on a reload). A pair skips the sections neither of its
// voices has and masks those only one has (the other keeps its input there), and so with the
// drive. Two pairs' adds of a sample go in pair order.
template <int Filters>
void shapeSample (const VoicePair& pair, QuadBiquad& first, QuadBiquad& second, float* at) noexcept
{
    __m128 x = _mm_load_ps (at);
    const bool same = pair.stageFilters[0] == pair.stageFilters[1];
    if constexpr (Filters > 0)
        if (pair.filters > 0)
        {
            const __m128 y = first.process (x);
            x = same ? y : choose (pair.filtered[0], y, x);
        }
    if constexpr (Filters > 1)
        if (pair.filters > 1)
        {
            const __m128 y = second.process (x);
            x = same ? y : choose (pair.filtered[1], y, x);
        }
    switch (pair.driving)
    {
        case Driven::none: x = pair.shape<Driven::none> (x); break;
        case Driven::some: x = pair.shape<Driven::some> (x); break;
        case Driven::all: x = pair.shape<Driven::all> (x); break;
    }
    _mm_store_ps (at, x);
}

template <int Filters, int Pairs>
void shapePart (VoicePair* pairs, float (*xs)[VoicePair::part * 4], int at, int m) noexcept
{
    // Locals, not an array, so that they stay in registers.
    QuadBiquad a0 = pairs[0].sections[0], a1 = pairs[0].sections[1];
    QuadBiquad b0 = pairs[Pairs - 1].sections[0], b1 = pairs[Pairs - 1].sections[1];
    const auto shape = [&] (int k)
    {
        shapeSample<Filters> (pairs[0], a0, a1, xs[0] + 4 * k);
        if constexpr (Pairs == 2)
            shapeSample<Filters> (pairs[1], b0, b1, xs[1] + 4 * k);
    };
    int k = 0;
    for (; k + 4 <= m; k += 4)
    {
        for (int q = 0; q < 4; ++q)
            shape (k + q);
        for (int p = 0; p < Pairs; ++p)
            pairs[p].addFour (xs[p], at, k);
    }
    for (; k < m; ++k)
    {
        shape (k);
        for (int p = 0; p < Pairs; ++p)
            pairs[p].addOne (xs[p], at, k);
    }
    pairs[0].sections = { a0, a1 };
    if constexpr (Pairs == 2)
        pairs[1].sections = { b0, b1 };
}

#if DUSKER_WIDE
// Only these take the wider instructions, behind widecurves::available; the same operations
// lane by lane, unfused, so the same values.
#define DUSKER_VOICE_AVX2 __attribute__ ((target ("avx2")))

DUSKER_VOICE_AVX2 inline __m256 joined (__m128 low, __m128 high) noexcept
{
    return _mm256_insertf128_ps (_mm256_castps128_ps256 (low), high, 1);
}

// Two pairs' sections in one register of eight lanes, the first pair's in the low half.
struct OctBiquad
{
    __m256 b0, b1, b2, a1, a2, s1, s2;

    DUSKER_VOICE_AVX2 OctBiquad (const QuadBiquad& p, const QuadBiquad& q) noexcept
        : b0 (joined (p.b0, q.b0)), b1 (joined (p.b1, q.b1)), b2 (joined (p.b2, q.b2)), a1 (joined (p.a1, q.a1)),
          a2 (joined (p.a2, q.a2)), s1 (joined (p.s1, q.s1)), s2 (joined (p.s2, q.s2))
    {
    }

    DUSKER_VOICE_AVX2 __m256 process (__m256 x) noexcept
    {
        const __m256 y = _mm256_add_ps (_mm256_mul_ps (b0, x), s1);
        s1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (b1, x), _mm256_mul_ps (a1, y)), s2);
        s2 = _mm256_sub_ps (_mm256_mul_ps (b2, x), _mm256_mul_ps (a2, y));
        return y;
    }

    DUSKER_VOICE_AVX2 void storeInto (QuadBiquad& p, QuadBiquad& q) const noexcept
    {
        p.s1 = _mm256_castps256_ps128 (s1), p.s2 = _mm256_castps256_ps128 (s2);
        q.s1 = _mm256_extractf128_ps (s1, 1), q.s2 = _mm256_extractf128_ps (s2, 1);
    }
};

// What two pairs' shapes take, both in one register: a section, or the drive, that a voice
// lacks leaves its lanes as they came (where one pair lacks a section its lanes run through it
// too, but their state is never stored into a voice).
struct OctShape
{
    OctBiquad first, second;
    __m256 filtered[2], driven, driveGain, makeup, pan;
    bool whole[2];
    int drivenLanes;

    DUSKER_VOICE_AVX2 OctShape (const VoicePair& p, const VoicePair& q) noexcept
        : first (p.sections[0], q.sections[0]), second (p.sections[1], q.sections[1]),
          filtered { joined (p.filtered[0], q.filtered[0]), joined (p.filtered[1], q.filtered[1]) },
          driven (joined (p.driven, q.driven)), driveGain (joined (p.driveGain, q.driveGain)),
          makeup (joined (p.makeup, q.makeup)), pan (joined (p.pan, q.pan)),
          whole { _mm256_movemask_ps (filtered[0]) == 0xff, _mm256_movemask_ps (filtered[1]) == 0xff },
          drivenLanes (_mm256_movemask_ps (driven))
    {
    }

    // The read samples at a (first pair) and b (second) through the stages and the pan.
    template <int Filters>
    DUSKER_VOICE_AVX2 __m256 shaped (const float* a, const float* b) noexcept
    {
        __m256 x = joined (_mm_load_ps (a), _mm_load_ps (b));
        if constexpr (Filters > 0)
        {
            const __m256 y = first.process (x);
            x = whole[0] ? y : _mm256_blendv_ps (x, y, filtered[0]);
        }
        if constexpr (Filters > 1)
        {
            const __m256 y = second.process (x);
            x = whole[1] ? y : _mm256_blendv_ps (x, y, filtered[1]);
        }
        if (drivenLanes != 0)
        {
            const __m256 c = _mm256_min_ps (_mm256_set1_ps (1.0f), _mm256_max_ps (_mm256_set1_ps (-1.0f), _mm256_mul_ps (driveGain, x)));
            const __m256 third = _mm256_div_ps (_mm256_mul_ps (_mm256_mul_ps (c, c), c), _mm256_set1_ps (3.0f));
            const __m256 y = _mm256_mul_ps (_mm256_sub_ps (c, third), makeup);
            x = drivenLanes == 0xff ? y : _mm256_blendv_ps (x, y, driven);
        }
        return _mm256_mul_ps (x, pan);
    }

    // The same, stored back in place.
    template <int Filters>
    DUSKER_VOICE_AVX2 void shape (float* a, float* b) noexcept
    {
        const __m256 x = shaped<Filters> (a, b);
        _mm_store_ps (a, _mm256_castps256_ps128 (x));
        _mm_store_ps (b, _mm256_extractf128_ps (x, 1));
    }
};

// shapePart for two pairs in one register.
template <int Filters>
DUSKER_VOICE_AVX2 void octShapePart (VoicePair* pairs, float (*xs)[VoicePair::part * 4], int at, int m) noexcept
{
    OctShape o (pairs[0], pairs[1]);
    int k = 0;
    for (; k + 4 <= m; k += 4)
    {
        // Turned in registers, both pairs at once (each half of a register turns on its own).
        __m256 r[4];
        for (int q = 0; q < 4; ++q)
            r[q] = o.shaped<Filters> (xs[0] + 4 * (k + q), xs[1] + 4 * (k + q));
        const __m256 t0 = _mm256_unpacklo_ps (r[0], r[1]), t1 = _mm256_unpacklo_ps (r[2], r[3]);
        const __m256 t2 = _mm256_unpackhi_ps (r[0], r[1]), t3 = _mm256_unpackhi_ps (r[2], r[3]);
        const __m256 c0 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (1, 0, 1, 0));
        const __m256 c1 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (3, 2, 3, 2));
        const __m256 c2 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (1, 0, 1, 0));
        const __m256 c3 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (3, 2, 3, 2));
        pairs[0].addChannels (_mm256_castps256_ps128 (c0), _mm256_castps256_ps128 (c1), _mm256_castps256_ps128 (c2),
                              _mm256_castps256_ps128 (c3), at, k);
        pairs[1].addChannels (_mm256_extractf128_ps (c0, 1), _mm256_extractf128_ps (c1, 1), _mm256_extractf128_ps (c2, 1),
                              _mm256_extractf128_ps (c3, 1), at, k);
    }
    for (; k < m; ++k)
    {
        o.shape<Filters> (xs[0] + 4 * k, xs[1] + 4 * k);
        pairs[0].addOne (xs[0], at, k);
        pairs[1].addOne (xs[1], at, k);
    }
    o.first.storeInto (pairs[0].sections[0], pairs[1].sections[0]);
    o.second.storeInto (pairs[0].sections[1], pairs[1].sections[1]);
}
#endif

// One or two pairs' reads of a part, two in one loop so that their chains overlap.
template <int Pairs, bool Transient, bool Falling>
void readPart (PairReader* readers, float (*xs)[VoicePair::part * 4], int m) noexcept
{
    for (int k = 0; k < m; ++k)
        for (int p = 0; p < Pairs; ++p)
            _mm_store_ps (xs[p] + 4 * k, readers[p].template next<Transient, Falling>());
}

template <int Pairs>
void readPart (PairReader* readers, float (*xs)[VoicePair::part * 4], int m) noexcept
{
    bool transient = false, falling = false;
    for (int p = 0; p < Pairs; ++p)
    {
        transient = transient || readers[p].anyTransient();
        falling = falling || readers[p].anyFalling();
    }
    if (transient)
        falling ? readPart<Pairs, true, true> (readers, xs, m) : readPart<Pairs, true, false> (readers, xs, m);
    else
        falling ? readPart<Pairs, false, true> (readers, xs, m) : readPart<Pairs, false, false> (readers, xs, m);
}

// Called, not taken through a table of pointers, so that the wide form below inlines them.
template <bool Wide>
void shapeAll (VoicePair* pairs, float (*xs)[VoicePair::part * 4], int count, int filters, int at, int m) noexcept
{
#if DUSKER_WIDE
    if constexpr (Wide)
        if (count == 2)
        {
            filters == 0 ? octShapePart<0> (pairs, xs, at, m)
            : filters == 1 ? octShapePart<1> (pairs, xs, at, m)
                           : octShapePart<2> (pairs, xs, at, m);
            return;
        }
#endif
    switch (3 * (count - 1) + filters)
    {
        case 0: shapePart<0, 1> (pairs, xs, at, m); break;
        case 1: shapePart<1, 1> (pairs, xs, at, m); break;
        case 2: shapePart<2, 1> (pairs, xs, at, m); break;
        case 3: shapePart<0, 2> (pairs, xs, at, m); break;
        case 4: shapePart<1, 2> (pairs, xs, at, m); break;
        default: shapePart<2, 2> (pairs, xs, at, m); break;
    }
}

template <bool Wide>
void pairsRun (VoicePair* pairs, int count, int run) noexcept
{
    int filters = 0;
    for (int p = 0; p < count; ++p)
        filters = std::max (filters, pairs[p].filters);
    filters = std::clamp (filters, 0, 2);
    alignas (16) float xs[2][VoicePair::part * 4];
    for (int at = 0; at < run; at += VoicePair::part)
    {
        const int m = std::min (VoicePair::part, run - at);
        if (pairs[0].straight() && (count == 1 || pairs[1].straight()))
            for (int p = 0; p < count; ++p)
                pairs[p].readStraight (xs[p], m);
        else
        {
            PairReader readers[2] = { PairReader (pairs[0].a, pairs[0].b), PairReader (pairs[count - 1].a, pairs[count - 1].b) };
            count == 1 ? readPart<1> (readers, xs, m) : readPart<2> (readers, xs, m);
            for (int p = 0; p < count; ++p)
                readers[p].storeInto (pairs[p].a, pairs[p].b);
        }
        shapeAll<Wide> (pairs, xs, count, filters, at, m);
    }
}

#if DUSKER_WIDE
// The same run with every call in it inlined and encoded for AVX2 (three-operand forms, no
// copies between registers); the same operations, unfused, so the same values.
__attribute__ ((target ("avx2"), flatten)) void widePairsRun (VoicePair* pairs, int count, int run) noexcept
{
    pairsRun<true> (pairs, count, run);
}
#endif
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
    return runWhile (limit, flatAt);
}

int Voice::fallRun (int limit) const noexcept
{
    // Only a straight release: a bent one takes a power per sample.
    return std::abs (params.releaseCurve - 0.5f) < 0.004f ? runWhile (limit, fallingAt) : 0;
}

int Voice::runWhile (int limit, bool (*holds) (const Voice&, std::int64_t)) const noexcept
{
    // Only the plain part of a sound: nothing that changes from sample to sample but the
    // read position (and the hand's decay and the envelope), reading forwards well inside the
    // window.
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
    if (run <= 0 || ! holds (*this, age))
        return 0;
    if (holds (*this, age + run - 1))
        return run;
    int within = 1, beyond = run - 1;  // holds at age + within - 1, not at age + beyond
    while (beyond - within > 1)
    {
        const int middle = within + (beyond - within) / 2;
        (holds (*this, age + middle - 1) ? within : beyond) = middle;
    }
    return within;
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

int Voice::togetherRun (int count) const noexcept
{
#if DUSKER_SSE2
    if (! active || delayLeft > 0 || eqStageCount != 0 || count < shortestTogether || steadyStage (*this).straight)
        return 0;
    const int flat = steadyRun (count);
    const int run = flat > 0 ? flat : fallRun (count);
    return run >= shortestTogether ? run : 0;
#else
    (void) count;
    return 0;
#endif
}

void renderTogether (Voice* const* group, juce::AudioBuffer<float>* const* buffers, const int* firsts, int size,
                     int run) noexcept
{
#if DUSKER_SSE2
    std::array<SteadyStage, 5> stages;  // one past the voices, for an odd one's empty half
    std::array<std::array<float*, 2>, 5> outs {};
    for (int i = 0; i < size; ++i)
    {
        stages[(size_t) i] = steadyStage (*group[i]);
        stages[(size_t) i].falling = ! flatAt (*group[i], group[i]->age);
        outs[(size_t) i] = { buffers[i]->getWritePointer (0) + firsts[i], buffers[i]->getWritePointer (1) + firsts[i] };
    }
    // An odd voice goes alone in its pair: the register's other half costs nothing more.
    const int pairCount = (size + 1) / 2;
    std::array<Voice*, 4> members {};
    for (int i = 0; i < 2 * pairCount; ++i)
        members[(size_t) i] = group[std::min (i, size - 1)];
    stages[(size_t) size] = stages[(size_t) size - 1];
    outs[(size_t) size] = outs[(size_t) size - 1];
    const auto pairAt = [&] (int i)
    { return VoicePair (*members[(size_t) i], *members[(size_t) i + 1], stages[(size_t) i], stages[(size_t) i + 1],
                        outs[(size_t) i].data(), outs[(size_t) i + 1].data()); };
    VoicePair pairs[2] = { pairAt (0), pairAt (pairCount > 1 ? 2 : 0) };
#if DUSKER_WIDE
    if (widecurves::available())
        widePairsRun (pairs, pairCount, run);
    else
#endif
        pairsRun<false> (pairs, pairCount, run);
    for (int p = 0; p < pairCount; ++p)
        pairs[p].storeInto (*members[(size_t) 2 * p], *members[(size_t) 2 * p + 1]);
    for (int i = 0; i < size; ++i)
        group[i]->age += run;
#else
    (void) group, (void) buffers, (void) firsts, (void) size, (void) run;
#endif
}
} // namespace dusker
