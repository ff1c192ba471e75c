// The lane strip's delay-based modules (boom, chorus, pitch, effect) and their level gate.
// Each works a block in passes: the serial parts (smoothers, phases, filter states, line reads)
// apart from the curves, which then run over whole arrays. A line is read only where the block
// has not yet written it, so the passes give the values the sample-by-sample order gives.
#include "mix/LaneFx.h"
#include "mix/BlockOps.h"
#include "mix/FastMath.h"
#include "mix/FastTanhVector.h"
#include "mix/BoomLanes.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float pi = 3.14159265f;

float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

// The value delaySamples behind the write position, linearly interpolated.
float readBehind (const float* line, int length, int write, double delaySamples) noexcept
{
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    const int i0 = (int) position;
    const auto f = (float) (position - i0);
    const float a = line[i0];
    const float b = line[i0 + 1 < length ? i0 + 1 : 0];
    return a + (b - a) * f;
}

// out[i] = readBehind (line, length, write + i, delays[i]) with the write position wrapping:
// the positions in a pass that vectorises, then the reads.
void readBehindRun (const float* line, int length, int write, const double* delays, float* out, int n) noexcept
{
    constexpr int part = 64;
    int first[part], second[part];
    float fraction[part];
    const double top = (double) length - 2.0;
    for (int start = 0; start < n;)
    {
        // At most one wrap in a part, so each write position comes without a chain from the last.
        const int count = std::min ({ part, n - start, length });
        const double* d = delays + start;
        for (int i = 0; i < count; ++i)
        {
            const int w = write + i >= length ? write + i - length : write + i;
            double position = (double) w - std::clamp (d[i], 1.0, top);
            position = position < 0.0 ? position + length : position;
            const int i0 = (int) position;
            first[i] = i0;
            second[i] = i0 + 1 < length ? i0 + 1 : 0;
            fraction[i] = (float) (position - i0);
        }
        for (int i = 0; i < count; ++i)
        {
            const float a = line[first[i]];
            out[start + i] = a + (line[second[i]] - a) * fraction[i];
        }
        write = write + count >= length ? write + count - length : write + count;
        start += count;
    }
}

void wrap (double& phase) noexcept
{
    if (phase >= twoPi)
        phase -= twoPi;
}

// n values read delaySamples behind write, write + 1, ...: one fraction for the whole run, so
// each differs from its own readBehind only by the rounding of the position (below 1e-7).
void readRun (const float* line, int length, int write, double delaySamples, float* out, int n) noexcept
{
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    int i0 = (int) position;
    const auto f = (float) (position - i0);
    for (int i = 0; i < n;)
    {
        const int span = std::min (n - i, length - 1 - i0);
        if (span <= 0)
        {
            out[i++] = line[i0] + (line[0] - line[i0]) * f;
            i0 = 0;
            continue;
        }
        const float* a = line + i0;
        for (int k = 0; k < span; ++k)
            out[i + k] = a[k] + (a[k + 1] - a[k]) * f;
        i += span;
        i0 += span;
    }
}

using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// The smoother's next n values (a constant fill when it is not ramping).
void nextValues (Smoother& s, float* out, int n) noexcept
{
    if (! s.isSmoothing())
        std::fill (out, out + n, s.getTargetValue());
    else
        for (int i = 0; i < n; ++i)
            out[i] = s.getNextValue();
}

// Writes values into a circular line from position write on.
void writeLine (float* line, int length, int write, const float* values, int n) noexcept
{
    const int first = std::min (n, length - write);
    std::copy (values, values + first, line + write);
    std::copy (values + first, values + n, line);
}

// Samples since the line last took a value other than zero, after n were written from start.
int quietAfter (const juce::AudioBuffer<float>& lines, int channels, int start, int n, int quietBefore) noexcept
{
    const int length = lines.getNumSamples();
    for (int j = n - 1; j >= 0; --j)
    {
        const int at = (start + j) % length;
        for (int ch = 0; ch < channels; ++ch)
            if (lines.getReadPointer (ch)[at] != 0.0f)
                return n - 1 - j;
    }
    return std::min (quietBefore + n, length);
}

// The longest run of samples whose reads, at least shortestDelay behind, all fall before the run.
int unwrittenRun (double shortestDelay, int samples) noexcept
{
    return std::clamp ((int) std::floor (shortestDelay) - 1, 1, std::max (samples, 1));
}
// The ring's passes fused, operation for operation: v = (x + feedback v) x ring (x depth), the
// line takes tanh v while the level is up, and x moves towards v by the level.
template <bool WithDepth>
std::uint32_t ringPass (float* x, float* v, const float* ring, const float* depth, const float* level, float* written,
                        float feedback, int n) noexcept
{
    std::uint32_t bad = 0;
    for (int i = 0; i < n; ++i)
    {
        float y = (x[i] + feedback * v[i]) * ring[i];
        if constexpr (WithDepth)
            y = y * depth[i];
        v[i] = y;
        const float t = fastmath::tanh (y);
        written[i] = level[i] > 0.0f ? t : 0.0f;
        x[i] = x[i] + (y - x[i]) * level[i];
        bad |= nonFinite (x[i]);
    }
    return bad;
}
} // namespace

bool LaneFx::updateModuleLevels (const SoundModules& m) noexcept
{
    boomLevel.setTargetValue (m.boomOn ? clamp01 (m.boomMix * m.boomAmount) : 0.0f);
    effectLevel.setTargetValue (m.effectsOn ? clamp01 (m.effectMix) : 0.0f);
    chorusLevel.setTargetValue (m.chorusOn ? m.chorusMix : 0.0f);
    pitchLevel.setTargetValue (m.pitchOn ? m.pitchMix : 0.0f);
    // The curves are worked out again only when their knobs move.
    if (! rateKnobsKnown || m.pitchShift != rateKnobs[0] || m.pitchFine != rateKnobs[1] || m.chorusRate != rateKnobs[2])
    {
        pitchRatio.setTargetValue (std::pow (2.0f, (48.0f * m.pitchShift - 24.0f + 2.0f * m.pitchFine - 1.0f) / 12.0f));
        chorusRate.setTargetValue (0.05f * std::pow (160.0f, m.chorusRate));
        rateKnobs[0] = m.pitchShift, rateKnobs[1] = m.pitchFine, rateKnobs[2] = m.chorusRate;
        rateKnobsKnown = true;
    }

    for (const auto* s : { &boomLevel, &effectLevel, &chorusLevel, &pitchLevel })
        if (s->getCurrentValue() != 0.0f || s->getTargetValue() != 0.0f)
        {
            hasSounded = true;
            return false;
        }

    boomState1[0] = boomState1[1] = boomState2[0] = boomState2[1] = 0.0f;
    crushHold[0] = crushHold[1] = 0.0f;
    if (hasSounded)
    {
        clearDelayStates();
        hasSounded = false;
    }
    return true;
}

LaneFx::BoomFilter LaneFx::boomFilter (const SoundModules& m) const noexcept
{
    const double f = 30.0 * std::pow (6.0, (double) clamp01 (m.boomTune));
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * f / rate);
    const float k = 1.8f - 1.5f * clamp01 (m.boomDecay);
    BoomFilter filter;
    filter.a1 = 1.0f / (1.0f + g * (g + k)), filter.a2 = g * filter.a1, filter.a3 = g * filter.a2;
    filter.focus = clamp01 (m.boomFocus);
    filter.drive = 1.0f + 6.0f * clamp01 (m.boomDrive);
    return filter;
}

float* LaneFx::boomLevels (int samples) noexcept
{
    float* level = work.getWritePointer (0);
    nextValues (boomLevel, level, samples);
    return level;
}

void LaneFx::boomShape (juce::AudioBuffer<float>& buffer, const float* level, int channels) noexcept
{
    const int samples = buffer.getNumSamples();
    std::uint32_t bad = 0;
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        const float* shaped = work.getReadPointer (4 + ch);
        int i = 0;
#if DUSKER_TANH_SSE2
        const __m128 scale = _mm_set1_ps (0.8f), exponent = _mm_castsi128_ps (_mm_set1_epi32 (0x7F800000));
        __m128 badLanes = _mm_setzero_ps();
        for (; i + 4 <= samples; i += 4)
        {
            const __m128 added = _mm_mul_ps (fastmath::tanhLanes (_mm_loadu_ps (shaped + i)),
                                             _mm_mul_ps (_mm_loadu_ps (level + i), scale));
            const __m128 out = _mm_add_ps (_mm_loadu_ps (x + i), added);
            _mm_storeu_ps (x + i, out);
            badLanes = _mm_or_ps (badLanes, _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_castps_si128 (_mm_and_ps (out, exponent)),
                                                                               _mm_castps_si128 (exponent))));
        }
        bad |= (std::uint32_t) (_mm_movemask_ps (badLanes) != 0);
#endif
        for (; i < samples; ++i)
        {
            x[i] += fastmath::tanh (shaped[i]) * (level[i] * 0.8f);
            bad |= nonFinite (x[i]);
        }
    }
    outputScan = { true, bad != 0 };
}

void LaneFx::boom (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int samples = buffer.getNumSamples();
    const BoomFilter b = boomFilter (m);
    float* level = boomLevels (samples);
    // Silence through the filter at rest adds nothing and leaves it at rest.
    const bool resting = boomState1[0] == 0.0f && boomState1[1] == 0.0f && boomState2[0] == 0.0f && boomState2[1] == 0.0f;
    if (resting && isSilent (buffer, channels, samples))
        return;
#if DUSKER_TANH_SSE2
    if (channels == 2)
    {
        boomStereo (buffer, b, level);
        return;
    }
#endif
    // Both channels' filters in one loop, so that their chains overlap.
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (channels > 1 ? 1 : 0) };
    float* shaped[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    float s1[2] = { boomState1[0], boomState1[1] }, s2[2] = { boomState2[0], boomState2[1] };
    auto step = [&] (int ch, int i) {
        const float v3 = x[ch][i] - s2[ch];
        const float band = b.a1 * s1[ch] + b.a2 * v3;
        const float low = s2[ch] + b.a2 * s1[ch] + b.a3 * v3;
        s1[ch] = 2.0f * band - s1[ch];
        s2[ch] = 2.0f * low - s2[ch];
        shaped[ch][i] = ((1.0f - b.focus) * low + b.focus * band) * b.drive;
    };
    if (channels == 2)
        for (int i = 0; i < samples; ++i)
        {
            step (0, i);
            step (1, i);
        }
    else if (channels == 1)
        for (int i = 0; i < samples; ++i)
            step (0, i);
    for (int ch = 0; ch < channels; ++ch)
    {
        boomState1[ch] = s1[ch];
        boomState2[ch] = s2[ch];
    }
    boomShape (buffer, level, channels);
}

#if DUSKER_TANH_SSE2
void LaneFx::boomStereo (juce::AudioBuffer<float>& buffer, const BoomFilter& b, const float* level) noexcept
{
    // Both channels in one register, two frames a step: while the filter's chain waits on
    // its previous frame, the curve of the frames it has just put out is worked out.
    const int samples = buffer.getNumSamples();
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    const __m128 scale = _mm_set1_ps (0.8f), exponent = _mm_castsi128_ps (_mm_set1_epi32 (0x7F800000));
    BoomLanes filter { _mm_set1_ps (b.a1), _mm_set1_ps (b.a2), _mm_set1_ps (b.a3), _mm_set1_ps (b.focus),
                       _mm_set1_ps (1.0f - b.focus), _mm_set1_ps (b.drive),
                       _mm_setr_ps (boomState1[0], boomState1[1], 0.0f, 0.0f),
                       _mm_setr_ps (boomState2[0], boomState2[1], 0.0f, 0.0f) };
    __m128 badLanes = _mm_setzero_ps();
    // Two floats in and out with 64-bit moves that need no alignment.
    auto pairAt = [] (const float* p) { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))); };
    auto storePair = [] (float* p, __m128 v) { _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (v)); };
    int i = 0;
    for (; i + 2 <= samples; i += 2)
    {
        // Frames i and i + 1 side by side: left, right, left, right.
        const __m128 frames = _mm_unpacklo_ps (pairAt (x[0] + i), pairAt (x[1] + i));
        const __m128 first = filter.step (frames);
        const __m128 shaped = _mm_movelh_ps (first, filter.step (_mm_movehl_ps (frames, frames)));
        const __m128 levels = pairAt (level + i);
        const __m128 gain = _mm_mul_ps (_mm_unpacklo_ps (levels, levels), scale);
        const __m128 out = _mm_add_ps (frames, _mm_mul_ps (fastmath::tanhLanes (shaped), gain));
        storePair (x[0] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (2, 0, 2, 0)));
        storePair (x[1] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (3, 1, 3, 1)));
        badLanes = _mm_or_ps (badLanes, _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_castps_si128 (_mm_and_ps (out, exponent)),
                                                                           _mm_castps_si128 (exponent))));
    }
    std::uint32_t bad = (std::uint32_t) (_mm_movemask_ps (badLanes) != 0);
    if (i < samples)
    {
        alignas (16) float shaped[4];
        _mm_store_ps (shaped, filter.step (_mm_setr_ps (x[0][i], x[1][i], 0.0f, 0.0f)));
        for (int ch = 0; ch < 2; ++ch)
        {
            x[ch][i] += fastmath::tanh (shaped[ch]) * (level[i] * 0.8f);
            bad |= nonFinite (x[ch][i]);
        }
    }
    alignas (16) float states[2][4];
    _mm_store_ps (states[0], filter.s1);
    _mm_store_ps (states[1], filter.s2);
    for (int ch = 0; ch < 2; ++ch)
        boomState1[ch] = states[0][ch], boomState2[ch] = states[1][ch];
    outputScan = { true, bad != 0 };
}
#endif

void LaneFx::chorus (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = chorusLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const double shortest = rate * (0.005 + 0.03 * m.chorusDelay + std::min (0.0, 0.014 * m.chorusDepth)) - 1.0;
    const int run = unwrittenRun (shortest, samples);
    float* level = work.getWritePointer (0);
    double* phase = phases.data();
    // Silence into an empty line comes out as silence: only the sweep and the smoothers move.
    const bool quiet = chorusQuiet >= length && chorusPrevious[0] == 0.0f && chorusPrevious[1] == 0.0f
                       && isSilent (buffer, channels, samples);
    const int start = chorusWrite;
    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
    for (int at = 0; at < samples; at += run)
    {
        const int n = std::min (run, samples - at);
        nextValues (chorusLevel, level, n);
        // A steady rate turns the sweep's phasor; a ramping one takes the curve sample by sample.
        const bool steady = ! chorusRate.isSmoothing();
        const double step = twoPi * chorusRate.getTargetValue() / rate;
        const double startPhase = chorusPhase;
        if (steady)
            for (int i = 0; i < n; ++i)
            {
                chorusPhase += step;
                wrap (chorusPhase);
            }
        else
            for (int i = 0; i < n; ++i)
            {
                const float hz = chorusRate.getNextValue();
                phase[i] = chorusPhase;
                chorusPhase += twoPi * hz / rate;
                wrap (chorusPhase);
            }
        for (int ch = 0; ch < (quiet ? 0 : channels); ++ch)
        {
            float* x = buffer.getWritePointer (ch) + at;
            float* line = chorusLine.getWritePointer (ch);
            float* delayed = work.getWritePointer (2);
            float* written = work.getWritePointer (3);
            const float offset = ch * m.chorusWidth * pi;
            double* sweep = phase + preparedBlock;
            if (steady)
                fastmath::sineRun (startPhase + offset, step, sweep, n);
            else
                for (int i = 0; i < n; ++i)
                    sweep[i] = fastmath::sin (phase[i] + offset);
            for (int i = 0; i < n; ++i)
                sweep[i] = rate * (0.005 + 0.03 * m.chorusDelay + 0.007 * m.chorusDepth * (1.0 + sweep[i]));
            readBehindRun (line, length, chorusWrite, sweep, delayed, n);
            const float feedback = 0.8f * m.chorusFeedback;
            written[0] = level[0] > 0.0f ? fastmath::tanh (x[0] + feedback * chorusPrevious[ch]) : 0.0f;
            x[0] = x[0] + (delayed[0] - x[0]) * level[0];
            bad |= nonFinite (x[0]);
            for (int i = 1; i < n; ++i)
            {
                const float t = fastmath::tanh (x[i] + feedback * delayed[i - 1]);
                written[i] = level[i] > 0.0f ? t : 0.0f;
                x[i] = x[i] + (delayed[i] - x[i]) * level[i];
                bad |= nonFinite (x[i]);
            }
            chorusPrevious[ch] = delayed[n - 1];
            writeLine (line, length, chorusWrite, written, n);
        }
        chorusWrite = (chorusWrite + n) % length;
    }
    chorusQuiet = quiet ? std::min (chorusQuiet + samples, length) : quietAfter (chorusLine, channels, start, samples, chorusQuiet);
    outputScan = { true, bad != 0 };
}

void LaneFx::pitch (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = pitchLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const double grain = (0.025 + 0.12 * m.pitchGrain) * rate;
    const double base = 0.35 * rate * m.pitchDelay + 2.0;
    float* level = work.getWritePointer (0);
    float* window = work.getWritePointer (1);
    double* first = phases.data();
    double* second = phases.data() + preparedBlock;
    nextValues (pitchLevel, level, samples);
    // At unity the grains stand still: one phase for the block.
    const bool still = ! pitchRatio.isSmoothing() && pitchRatio.getTargetValue() == 1.0f;
    // Still grains are read at one phase for the block: only the first is worked out.
    for (int i = 0; i < (still ? 1 : samples); ++i)
    {
        // The phase stays in 0..1, so this is the exact remainder.
        const double half = grainPhase + 0.5;
        first[i] = grainPhase;
        second[i] = half >= 1.0 ? half - 1.0 : half;
        if (still)
            continue;
        const float ratio = pitchRatio.getNextValue();
        grainPhase += (1.0 - ratio) / grain;
        grainPhase -= std::floor (grainPhase);
    }
    // Silence into an empty line comes out as silence: only the grains and the smoothers move.
    const bool quiet = pitchQuiet >= length && pitchPrevious[0] == 0.0f && pitchPrevious[1] == 0.0f
                       && isSilent (buffer, channels, samples);
    if (quiet)
    {
        pitchWrite = (pitchWrite + samples) % length;
        pitchQuiet = std::min (pitchQuiet + samples, length);
        return;
    }
    if (still)
        std::fill (window, window + samples, (float) (0.5 - 0.5 * fastmath::cos (twoPi * first[0])));
    else
        for (int i = 0; i < samples; ++i)
            window[i] = (float) (0.5 - 0.5 * fastmath::cos (twoPi * first[i]));

    // Without feedback the line's input does not wait for its output: it is written first, for
    // as long a run as the longest tap cannot reach.
    const double longest = grain + base;
    const int ahead = (int) std::floor ((double) length - 2.0 - longest) - 1;
    const bool writeFirst = m.pitchFeedback == 0.0f && ahead >= 1 && grain > 0.0 && base >= 2.0;
    const float feedback = 0.78f * m.pitchFeedback;
    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        float* line = pitchLine.getWritePointer (ch);
        float* written = work.getWritePointer (4 + ch);
        if (writeFirst)
        {
            for (int i = 0; i < samples; ++i)
            {
                const float t = fastmath::tanh (x[i]);
                written[i] = level[i] > 0.0f ? t : 0.0f;
            }
            for (int at = 0; at < samples; at += ahead)
            {
                const int n = std::min (ahead, samples - at);
                const int start = (pitchWrite + at) % length;
                writeLine (line, length, start, written + at, n);
                float* tap1 = work.getWritePointer (2);
                float* tap2 = work.getWritePointer (3);
                if (still)
                {
                    readRun (line, length, start, first[0] * grain + base, tap1, n);
                    readRun (line, length, start, second[0] * grain + base, tap2, n);
                }
                else
                    for (int i = 0, w = start; i < n; ++i, w = w + 1 == length ? 0 : w + 1)
                    {
                        tap1[i] = readBehind (line, length, w, first[at + i] * grain + base);
                        tap2[i] = readBehind (line, length, w, second[at + i] * grain + base);
                    }
                for (int i = 0; i < n; ++i)
                {
                    const float y = window[at + i] * tap1[i] + (1.0f - window[at + i]) * tap2[i];
                    x[at + i] = x[at + i] + (y - x[at + i]) * level[at + i];
                    bad |= nonFinite (x[at + i]);
                }
                pitchPrevious[ch] = window[at + n - 1] * tap1[n - 1] + (1.0f - window[at + n - 1]) * tap2[n - 1];
            }
            continue;
        }
        for (int i = 0, w = pitchWrite; i < samples; ++i, w = w + 1 == length ? 0 : w + 1)
        {
            const int at = still ? 0 : i;
            const float tap1 = readBehind (line, length, w, first[at] * grain + base);
            const float tap2 = readBehind (line, length, w, second[at] * grain + base);
            const float y = window[i] * tap1 + (1.0f - window[i]) * tap2;
            const float input = x[i];
            line[w] = level[i] > 0.0f ? fastmath::tanh (input + feedback * pitchPrevious[ch]) : 0.0f;
            pitchPrevious[ch] = y;
            x[i] = input + (y - input) * level[i];
            bad |= nonFinite (x[i]);
        }
    }
    pitchQuiet = quietAfter (pitchLine, channels, pitchWrite, samples, pitchQuiet);
    pitchWrite = (pitchWrite + samples) % length;
    outputScan = { true, bad != 0 };
}

void LaneFx::effect (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = effectLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const float e = clamp01 (m.effectAmount);
    const int mode = std::clamp ((int) m.effectMode, 0, 2);
    const double ringStep = twoPi * 20.0 * std::pow (80.0, (double) e) / rate;
    const double depthStep = twoPi * 0.05 * std::pow (400.0, (double) m.effectRate) / rate;
    const int crushEvery = std::max ((int) (rate / (std::pow (0.015, (double) e) * 18000.0)), 1);
    const float crushSteps = std::pow (2.0f, 12.0f - 9.0f * e);
    const auto toneCoef = (float) (1.0 - std::exp (-twoPi * std::min (450.0 * std::pow (42.0, (double) m.effectTone), 0.45 * rate) / rate));
    const bool toneFilter = m.effectTone < 0.999f;
    const bool withDepth = m.effectDepth != 0.0f;
    const double delay = 0.027 * rate;
    const int run = unwrittenRun (std::clamp (delay, 1.0, (double) length - 2.0), samples);
    float* level = work.getWritePointer (0);
    float* ring = work.getWritePointer (1);
    float* depth = work.getWritePointer (2);
    float* tick = work.getWritePointer (3);
    double* ringAt = phases.data();
    double* depthAt = phases.data() + preparedBlock;
    // Silence into an empty line comes out as silence: only the oscillators and the level move.
    const bool quiet = effectQuiet >= length && effectTone[0] == 0.0f && effectTone[1] == 0.0f
                       && crushHold[0] == 0.0f && crushHold[1] == 0.0f && isSilent (buffer, channels, samples);
    const int start = effectWrite;
    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
    for (int at = 0; at < samples; at += run)
    {
        const int n = std::min (run, samples - at);
        nextValues (effectLevel, level, n);
        if (mode == 2)
            for (int i = 0; i < n; ++i)
            {
                const bool crushTick = crushCounter <= 0;
                if (crushTick)
                    crushCounter = crushEvery;
                --crushCounter;
                tick[i] = crushTick ? 1.0f : 0.0f;
            }
        else
            crushCounter = counterAfter (crushCounter, crushEvery, n);
        const double ringStart = ringPhase, depthStart = depthPhase;
        for (int i = 0; i < n; ++i)
        {
            ringPhase += ringStep;
            wrap (ringPhase);
            depthPhase += depthStep;
            wrap (depthPhase);
        }
        if (quiet)
        {
            effectWrite = (effectWrite + n) % length;
            continue;
        }
        if (mode == 0)
        {
            fastmath::sineRun (ringStart, ringStep, ringAt, n);
            for (int i = 0; i < n; ++i)
                ring[i] = (float) ringAt[i];
        }
        // With no depth the factor is exactly 1 whatever the sine, and multiplying by it
        // changes nothing.
        if (withDepth)
        {
            fastmath::sineRun (depthStart, depthStep, depthAt, n);
            for (int i = 0; i < n; ++i)
                depth[i] = (float) (1.0 - m.effectDepth * (0.5 + 0.5 * depthAt[i]));
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = buffer.getWritePointer (ch) + at;
            float* line = effectLine.getWritePointer (ch);
            float* v = work.getWritePointer (4 + ch);
            float* written = work.getWritePointer (6);
            readRun (line, length, effectWrite, delay, v, n);
            const float feedback = 0.75f * m.effectFeedback;
            // The ring without a tone filter in one pass; its tone state follows v below.
            if (mode == 0 && ! toneFilter)
            {
                bad |= withDepth ? ringPass<true> (x, v, ring, depth, level, written, feedback, n)
                                 : ringPass<false> (x, v, ring, depth, level, written, feedback, n);
                writeLine (line, length, effectWrite, written, n);
                continue;
            }
            for (int i = 0; i < n; ++i)
                v[i] = x[i] + feedback * v[i];
            if (mode == 0)
                for (int i = 0; i < n; ++i)
                    v[i] = v[i] * ring[i];
            else if (mode == 1)
                for (int i = 0; i < n; ++i)
                    v[i] = std::asin (std::sin (v[i] * (1.0f + 15.0f * e))) * 2.0f / pi;
            else
                for (int i = 0; i < n; ++i)
                {
                    if (tick[i] != 0.0f)
                        crushHold[ch] = std::round (v[i] * crushSteps) / crushSteps;
                    v[i] = crushHold[ch];
                }
            if (withDepth)
                for (int i = 0; i < n; ++i)
                    v[i] *= depth[i];
            float tone = effectTone[ch];
            if (toneFilter)
                for (int i = 0; i < n; ++i)
                {
                    tone += (v[i] - tone) * toneCoef;
                    v[i] = tone;
                }
            else
                followedTails (&v, 1, n, &tone, toneCoef);
            effectTone[ch] = tone;
            for (int i = 0; i < n; ++i)
            {
                const float t = fastmath::tanh (v[i]);
                written[i] = level[i] > 0.0f ? t : 0.0f;
                x[i] = x[i] + (v[i] - x[i]) * level[i];
                bad |= nonFinite (x[i]);
            }
            writeLine (line, length, effectWrite, written, n);
        }
        if (mode == 0 && ! toneFilter)
        {
            const float* v[2] = { work.getReadPointer (4), work.getReadPointer (5) };
            followedTails (v, channels, n, effectTone, toneCoef);
        }
        effectWrite = (effectWrite + n) % length;
    }
    effectQuiet = quiet ? std::min (effectQuiet + samples, length) : quietAfter (effectLine, channels, start, samples, effectQuiet);
    outputScan = { true, bad != 0 };
}
} // namespace dusker
