#include "processor/engine/Voice.h"
#include "core/SampleData.h"
#include "processor/engine/HitSound.h"
#include <algorithm>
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
// The bend exponent of bendCurve, worked out once per voice: 0 stands for the linear middle.
float bendPower (float bend) noexcept
{
    return std::abs (bend - 0.5f) < 0.004f ? 0.0f : std::pow (4.0f, 2.0f * bend - 1.0f);
}

float bentWith (float x, float bend, float power) noexcept
{
    const float c = std::clamp (x, 0.0f, 1.0f);
    if (std::abs (bend - 0.5f) < 0.004f)
        return c;
    return std::pow (c, power);
}

// 0 outside the sound, the bent attack rise, 1, then the bent release fall.
float segmentValue (float g, float attack, float release, float attackBend, float releaseBend, float attackPower,
                    float releasePower) noexcept
{
    if (g <= 0.0f || g >= 1.0f)
        return 0.0f;
    if (g < attack)
        return bentWith (g / attack, attackBend, attackPower);
    if (g >= 1.0f - release)
        return bentWith ((1.0f - g) / release, releaseBend, releasePower);
    return 1.0f;
}

float linearSegment (float g, float attack, float release) noexcept
{
    return segmentValue (g, attack, release, 0.5f, 0.5f, 0.0f, 0.0f);
}

// Whether the envelope sits on its flat top at this age (no shape window, no lane fades):
// the ages where it does are one unbroken stretch, since the envelope position only grows.
bool flatAt (const Voice& v, std::int64_t age) noexcept
{
    const float g = (float) ((double) (age + 1) / v.playLength) + 0.0f;
    return ! (g <= 0.0f || g >= 1.0f) && ! (g < v.params.attack) && ! (g >= 1.0f - v.params.release);
}

// The hand's soft clip: a cubic below full scale, then flat.
float handDrive (float x, float drive, float makeup) noexcept
{
    const float c = std::clamp (drive * x, -1.0f, 1.0f);
    return (c - thirdOf (c * c * c)) * makeup;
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

float bendCurve (float x, float bend) noexcept
{
    return bentWith (x, bend, bendPower (bend));
}

void Voice::start (const VoiceParams& p, std::uint64_t startSerial) noexcept
{
    params = p;
    serial = startSerial;
    age = 0;
    envelope = 0.0f;
    released = false;
    cut = false;
    active = false;

    // Nothing to play: stay silent rather than read a missing or empty buffer.
    const SampleData* sample = params.sample;
    if (sample == nullptr || sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < 1)
        return;

    const double rate = sampleRate;
    increment = sample->sampleRate / rate * (double) params.pitchRatio
                * (double) std::clamp (params.hand.pitchFactor, 0.25f, 4.0f);

    const int n = sample->buffer.getNumSamples();
    const auto s = std::clamp ((int) std::lround (std::clamp (params.trimStart, 0.0f, 1.0f) * (float) n), 0,
                               std::max (n - 2, 0));
    const auto e = std::min (std::max ((int) std::lround (std::clamp (params.trimEnd, 0.0f, 1.0f) * (float) n), s + 2), n);
    readPosition = s;
    windowEnd = e;
    mirrorBase = (double) e + s - 1.0;
    playLength = std::max ((e - s) / std::max (increment, 1e-6), 2.0);

    windowShapeStart = std::clamp (params.shapeStart, 0.0f, 1.0f);
    windowShapeEnd = params.shapeEnd < windowShapeStart ? windowShapeStart : std::min (params.shapeEnd, 1.0f);
    shapeActive = windowShapeStart > 1e-6f || windowShapeEnd < 0.999999f;
    if (windowShapeStart > 1e-6f)
        readPosition = std::min ((double) e - 2.0, (double) windowShapeStart * (e - s) + s);

    shapeFadeInSamples = std::max (rate * 0.001, 1.0);
    shapeFadeOutSamples = std::max (rate * 0.003, 1.0);

    delayLeft = std::max (params.startDelay, (std::int64_t) 0);
    resumeFadeLeft = 0;
    resumeFadeLength = 1;
    stopFadeLeft = 0;
    stopFadeLength = 1;
    glideOn = false;

    if (params.startAt > 0)
    {
        age = params.startAt;
        readPosition = std::min ((double) e - 1.0, (double) params.startAt * increment + readPosition);
        const auto length = params.resumeFade > 0 ? params.resumeFade : std::max (1, (int) (rate * 0.001));
        resumeFadeLeft = resumeFadeLength = length;
    }

    hitsound::toneStageFrom (tone, params.hand, rate);

    if (params.hand.attackAdd > 0.0f)
        params.attack = std::clamp ((float) (params.hand.attackAdd * rate / std::max (playLength, 2.0)) + params.attack,
                                    0.0f, 0.9f);

    if (params.hand.startSkip > 0.0f && windowShapeStart <= 1e-6f)
    {
        readPosition = std::min (windowEnd - 2.0, params.hand.startSkip * sample->sampleRate + readPosition);
        playLength = std::max ((windowEnd - readPosition) / std::max (increment, 1e-6), 2.0);
    }

    releaseCoefficient = (float) std::exp (-1.0 / (rate * 0.005));
    attackPower = bendPower (params.attackCurve);
    releasePower = bendPower (params.releaseCurve);

    const auto& eq = params.eq;
    const bool shaping = eq.cutLo > 0.005f || eq.cutHi > 0.005f || std::abs (eq.peakG[0]) > 0.05f
                         || std::abs (eq.peakG[1]) > 0.05f;
    eqStageCount = shaping ? hitsound::eqStagesFrom (eq, rate, eqStages) : 0;
    for (auto& stage : eqStages)
        stage.clear();

    cutCoefficient = (float) std::exp (-1.0 / (rate * std::clamp ((double) params.fadeSeconds, 0.0005, 0.4)));

    toneOn = tone.active;
    params.gain *= std::clamp (params.hand.gainFactor, 0.0f, 4.0f);

    const float k = toneOn ? 0.5f * std::clamp (tone.panOffset, -0.5f, 0.5f) : 0.0f;
    leftGain = (1.0f - k) * params.panLeft;
    rightGain = (1.0f + k) * params.panRight;
    active = true;
}

void Voice::fadeOver (int samples) noexcept
{
    const auto length = std::max (samples, 1);
    if (stopFadeLeft <= 0)
    {
        stopFadeLeft = stopFadeLength = length;
        return;
    }
    if (stopFadeLeft <= length)
        return;
    // Shortening a running fade keeps its current level instead of jumping back up.
    stopFadeLength = std::max (length, (std::int32_t) std::ceil ((double) length * stopFadeLength / stopFadeLeft));
    stopFadeLeft = length;
}

void Voice::glideTo (float target, float coefficient) noexcept
{
    glideOn = true;
    glideTarget = target;
    glideCoefficient = coefficient;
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

void Voice::render (juce::AudioBuffer<float>& buffer, int first, int count) noexcept
{
    if (! active || count <= 0 || buffer.getNumChannels() < 1)
        return;

    int index = first;
    const int end = first + count;
    if (delayLeft > 0)
    {
        const auto wait = (int) std::min ((std::int64_t) count, delayLeft);
        delayLeft -= wait;
        index += wait;
    }

    const auto& source = params.sample->buffer;
    const float* srcL = source.getReadPointer (0);
    const float* srcR = source.getReadPointer (source.getNumChannels() > 1 ? 1 : 0);
    const bool stereo = buffer.getNumChannels() > 1;
    float* outL = buffer.getWritePointer (0);
    float* outR = stereo ? buffer.getWritePointer (1) : nullptr;

    const double windowStart = mirrorBase - windowEnd + 1.0;
    const double lastRead = windowEnd - 1.0;
    const int lastIndex = (int) windowEnd - 1;
    const float top = shapeActive ? windowShapeEnd : 1.0f;
    const float shapeOffset = shapeActive ? windowShapeStart : 0.0f;
    const float shapeSpan = std::max (windowShapeEnd - windowShapeStart, 1e-6f);

    while (index < end)
    {
        if (const int run = steadyRun (end - index); run > 0)
        {
            renderSteady (srcL, srcR, outL, outR, index, run);
            index += run;
            continue;
        }

        // The full path, a few samples at a time before looking for a steady stretch again.
        for (const int stop = std::min (end, index + 16); index < stop; ++index)
        {
            // Envelope.
            if (! released && params.gate >= 0 && age >= params.gate)
                released = true;
            if (released)
            {
                envelope *= cut ? cutCoefficient : releaseCoefficient;
                if (envelope < 1e-4f)
                {
                    active = false;
                    return;
                }
            }
            else
            {
                const float g = (float) ((double) (age + 1) / playLength) + shapeOffset;
                if (g >= top)
                {
                    active = false;
                    return;
                }
                float value = segmentValue (g, params.attack, params.release, params.attackCurve,
                                            params.releaseCurve, attackPower, releasePower);
                if (params.fadesOn)
                {
                    const float u = shapeActive ? (g - windowShapeStart) / shapeSpan : g;
                    value *= linearSegment (u, params.fadeIn, params.fadeOut);
                }
                if (shapeActive)
                {
                    double w = windowShapeStart > 1e-6f ? std::min (1.0, (double) (age + 1) / shapeFadeInSamples)
                                                        : 1.0;
                    if (windowShapeEnd < 0.999999f)
                        w = std::min (w, (double) (windowShapeEnd - g) * playLength / shapeFadeOutSamples);
                    value *= (float) std::clamp (w, 0.0, 1.0);
                }
                envelope = value;
            }

            // Position.
            if (readPosition >= windowEnd)
            {
                active = false;
                return;
            }
            const double read =
                std::clamp (params.reverse ? mirrorBase - readPosition : readPosition, windowStart, lastRead);
            const int i = (int) read;
            const int j = std::min (lastIndex, i + 1);
            const float f = (float) (read - i);

            if (glideOn)
            {
                // A step too small to move the float gain ends the glide too, else it would
                // hang a rounding step short of its target for good.
                const float next = params.gain + (glideTarget - params.gain) * glideCoefficient;
                if (next == params.gain || std::abs (glideTarget - next) < 1e-7f)
                {
                    params.gain = glideTarget;
                    glideOn = false;
                }
                else
                {
                    params.gain = next;
                }
            }

            float t = 1.0f;
            if (toneOn)
            {
                if (tone.decay)
                {
                    t = tone.decayGain;
                    tone.decayGain *= tone.decayFactor;
                }
                if (tone.skipRamp < 1.0f)
                {
                    t *= tone.skipRamp;
                    tone.skipRamp = std::min (1.0f, tone.skipRamp + tone.skipStep);
                }
            }

            float a = params.gain * envelope * t;
            if (resumeFadeLeft > 0)
            {
                a *= 1.0f - (float) resumeFadeLeft / (float) resumeFadeLength;
                --resumeFadeLeft;
            }
            if (stopFadeLeft > 0)
            {
                if (stopFadeLeft == 1)
                {
                    active = false;
                    return;
                }
                a *= (float) stopFadeLeft / (float) stopFadeLength;
                --stopFadeLeft;
            }

            float left = ((srcL[j] - srcL[i]) * f + srcL[i]) * a;
            float right = ((srcR[j] - srcR[i]) * f + srcR[i]) * a;
            for (int s = 0; s < eqStageCount; ++s)
            {
                left = eqStages[(size_t) s].process (0, left);
                right = eqStages[(size_t) s].process (1, right);
            }
            if (toneOn)
            {
                for (int s = 0; s < tone.filterCount; ++s)
                {
                    left = tone.filters[(size_t) s].process (0, left);
                    right = tone.filters[(size_t) s].process (1, right);
                }
                if (tone.drive > 1.0001f)
                {
                    const auto shape = [this] (float x) { return handDrive (x, tone.drive, tone.makeup); };
                    left = shape (left);
                    right = shape (right);
                }
            }

            if (stereo)
            {
                outL[index] += left * leftGain;
                outR[index] += right * rightGain;
            }
            else
            {
                outL[index] += left;
            }

            double ratio = 1.0;
            if (toneOn)
            {
                ratio = tone.transientRatio;
                if (tone.transientCoefficient > 0.0f && tone.transientRatio > 1.0f)
                    tone.transientRatio = (tone.transientRatio - 1.0f) * tone.transientCoefficient + 1.0f;
            }
            ++age;
            readPosition += increment * ratio;
        }
    }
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

void renderLaneVoices (VoicePool& pool, juce::AudioBuffer<float>& laneBuffer, int lane, int first, int count,
                       int tapLayer, juce::AudioBuffer<float>* layerTap) noexcept
{
    const bool tapping = tapLayer >= 0 && tapLayer <= 2 && layerTap != nullptr && count > 0
                         && layerTap->getNumChannels() > 0 && layerTap->getNumSamples() >= first + count;
    if (tapping && first == 0)
        layerTap->clear();

    const auto target = [&] (const Voice& voice) -> juce::AudioBuffer<float>&
    { return tapping && voice.params.layer == tapLayer ? *layerTap : laneBuffer; };
    auto& voices = pool.voices;
    for (size_t v = 0; v < voices.size(); ++v)
    {
        auto& voice = voices[v];
        if (! voice.active || voice.params.lane != lane)
            continue;
        // The lane's next voice may go along with this one.
        size_t w = v + 1;
        while (w < voices.size() && ! (voices[w].active && voices[w].params.lane == lane))
            ++w;
        if (w < voices.size() && &target (voices[w]) == &target (voice)
            && voice.renderWith (voices[w], target (voice), first, count))
        {
            v = w;
            continue;
        }
        voice.render (target (voice), first, count);
    }

    if (! tapping)
        return;
    const int tapChannels = layerTap->getNumChannels();
    for (int c = 0; c < laneBuffer.getNumChannels(); ++c)
        laneBuffer.addFrom (c, first, *layerTap, std::min (c, tapChannels - 1), first, count);
}
} // namespace dusker
