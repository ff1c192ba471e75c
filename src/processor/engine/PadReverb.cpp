#include "processor/engine/PadReverb.h"
#include "core/FiniteSamples.h"
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Sse2.h"

namespace dusker
{
namespace
{
// Pre-delay of each synced division, in beats.
constexpr double divisionBeats[PadReverb::divisionCount] = {
    1.0 / 16.0, 1.0 / 12.0, 1.0 / 8.0, 1.0 / 6.0, 1.0 / 4.0, 1.0 / 3.0, 3.0 / 8.0, 1.0 / 2.0, 3.0 / 4.0, 1.0,
};

bool same (float a, float b) noexcept
{
    return std::abs (a - b) <= std::numeric_limits<float>::epsilon();
}

// Every sample is +0, bit for bit: one pass that vectorises, with no branch per sample.
bool allPositiveZero (const float* x, int n) noexcept
{
    std::uint32_t any = 0;
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, x + i, sizeof bits);
        any |= bits;
    }
    return any == 0;
}
#if DUSKER_SSE2
// The four samples of x each one place back, the first taking the last of before.
__m128 oneBack (__m128 before, __m128 x) noexcept
{
    return _mm_castsi128_ps (
        _mm_or_si128 (_mm_slli_si128 (_mm_castps_si128 (x), 4), _mm_srli_si128 (_mm_castps_si128 (before), 12)));
}
#endif
} // namespace

void PadReverb::prepare (double sampleRate, float size, float damp, float width)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    reverb.reset();
    lastSize = lastDamp = lastWidth = -1.0f;
    setParameters (size, damp, width);
    reverb.setSampleRate (rate);
    const int length = std::max (1, 1 + (int) std::floor (3.001 * rate));
    linePages.allocate (2 * (std::size_t) length * sizeof (float));
    line = static_cast<float*> (linePages.data());
    lineLength = length;
    cleanWritten = length; // fresh pages hold +0 only
    rampLength = (int) std::floor (rate * 0.025);
    // Five times the reverberator's longest loop; its smoothing ramps last 10 ms.
    quietNeeded = std::max (1, (int) std::ceil (rate * 0.25));
    settleLength = (int) std::ceil (rate * 0.01) + 2;
    settleLeft = settleLength;
    reset();
}

void PadReverb::reset() noexcept
{
    reverb.reset();
    // A line that holds +0 only is left untouched, so its pages stay unheld.
    if (cleanWritten < lineLength)
        std::fill (line, line + 2 * (std::size_t) lineLength, 0.0f);
    writePosition = 0;
    delayCurrent = delayTarget = -1.0;
    delayStep = 0.0;
    rampLeft = 0;
    silentWritten = lineLength;
    cleanWritten = lineLength;
    quietOutput = quietNeeded;
}

void PadReverb::setParameters (float size, float damp, float width) noexcept
{
    if (same (size, lastSize) && same (damp, lastDamp) && same (width, lastWidth))
        return;
    CombReverb::Parameters p;
    p.roomSize = size;
    p.damping = damp;
    p.wetLevel = 1.0f;
    p.dryLevel = 0.0f;
    p.width = width;
    p.freezeMode = 0.0f;
    reverb.setParameters (p);
    settleLeft = settleLength;
    lastSize = size;
    lastDamp = damp;
    lastWidth = width;
}

double PadReverb::preDelayMsFor (int division, float preDelayMs, double bpm) noexcept
{
    if (division >= 0)
    {
        // A tempo that is not a number would turn into an index far outside the line.
        if (! std::isfinite (bpm))
            return 0.0;
        return 60000.0 / std::clamp (bpm, 20.0, 999.0) * divisionBeats[std::min (division, divisionCount - 1)];
    }
    return std::isfinite (preDelayMs) ? std::clamp ((double) preDelayMs, 0.0, (double) maxFreePreDelayMs) : 0.0;
}

bool PadReverb::process (juce::AudioBuffer<float>& send, int numSamples, int division, float preDelayMs,
                         double bpm) noexcept
{
    const int length = lineLength;
    const int n = std::min (numSamples, send.getNumSamples());
    if (length < 2 || n <= 0 || send.getNumChannels() < 1)
        return true;

    const double target = std::clamp (preDelayMsFor (division, preDelayMs, bpm) * 0.001 * rate, 0.0,
                                      (double) (length - 2));
    if (delayCurrent < 0.0)
    {
        delayCurrent = delayTarget = target;
        rampLeft = 0;
    }
    else if (target != delayTarget)
    {
        delayTarget = target;
        rampLeft = std::max (rampLength, 1);
        delayStep = (delayTarget - delayCurrent) / rampLeft;
    }

    // A send nothing was added to holds +0 only: nothing to clear, scan or copy. A buffer still
    // marked clear holds nothing else (asked before taking its pointers, which unmark it).
    const bool markedClear = send.hasBeenCleared();
    float* left = send.getWritePointer (0);
    float* right = send.getNumChannels() > 1 ? send.getWritePointer (1) : nullptr;
    const bool zeroIn = markedClear || (allPositiveZero (left, n) && (right == nullptr || allPositiveZero (right, n)));
    if (! zeroIn)
        clearNonFinite (send, 2, n);
    bool lineSilent = false;
    const bool wetIn = preDelay (left, right, n, zeroIn, lineSilent);

    // Zero into a reverberator that holds only zeros gives zeros: the block stays clear.
    if (! wetIn && quietOutput >= quietNeeded && settleLeft == 0)
        return ! lineSilent;
    // While it settles, too, where its values settle within the block (and the line gave +0).
    if (! wetIn && lineSilent && quietOutput >= quietNeeded && reverb.passSilence (n))
    {
        settleLeft = std::max (0, settleLeft - n);
        return false;
    }

    if (right != nullptr)
        reverb.processStereo (left, right, n);
    else
        reverb.processMono (left, n);
    settleLeft = std::max (0, settleLeft - n);
    if (! allFinite (send, 2, n))
    {
        reset();
        send.clear (0, n);
        return false;
    }
    int lastSound = -1;
    for (int i = n - 1; i >= 0 && ! wetIn; --i)
        if (left[i] != 0.0f || (right != nullptr && right[i] != 0.0f))
        {
            lastSound = i;
            break;
        }
    quietOutput = wetIn ? 0 : (lastSound < 0 ? std::min (quietOutput + n, quietNeeded) : n - 1 - lastSound);
    // A reverberator settling on silence puts out zeros too.
    return wetIn || lastSound >= 0 || ! allPositiveZero (left, n) || (right != nullptr && ! allPositiveZero (right, n));
}

bool PadReverb::preDelay (float* left, float* right, int n, bool zeroIn, bool& lineSilent) noexcept
{
    const int length = lineLength;
    float* lineLeft = line;
    float* lineRight = line + length;

    int lastInput = -1;
    for (int i = n - 1; i >= 0 && ! zeroIn; --i)
        if (left[i] != 0.0f || (right != nullptr && right[i] != 0.0f))
        {
            lastInput = i;
            break;
        }
    const bool lineClean = cleanWritten >= length;
    cleanWritten = zeroIn ? std::min (cleanWritten + n, length) : 0;
    // Silent in, and every sample the reads can reach is silent: only the line and the ramp
    // move on, and the output is zero.
    const double reach = std::floor (std::max (delayCurrent, delayTarget)) + 2.0;
    if (lastInput < 0 && (double) silentWritten >= reach)
    {
        // A line of +0 only stays as it is under more of them.
        for (int done = 0, position = writePosition; done < n && ! (zeroIn && lineClean);)
        {
            const int run = std::min (n - done, length - position);
            std::copy (left + done, left + done + run, lineLeft + position);
            std::copy ((right != nullptr ? right : left) + done, (right != nullptr ? right : left) + done + run,
                       lineRight + position);
            done += run;
            position = (position + run) % length;
        }
        advanceRamp (n);
        writePosition = (int) (((std::int64_t) writePosition + n) % length);
        silentWritten = std::min (silentWritten + n, length);
        if (! zeroIn)
        {
            juce::FloatVectorOperations::clear (left, n);
            if (right != nullptr)
                juce::FloatVectorOperations::clear (right, n);
        }
        lineSilent = true;
        return false;
    }

    // The read offset and fraction change only while the ramp runs; the positions wrap by
    // comparison (the delay stays within 0 .. length - 2, so they match the remainders).
    bool sound = false;
#if DUSKER_SSE2
    // The stretch written now was last written seconds ago: asked for first, its lines come in
    // together rather than one store miss at a time.
    for (int k = 0; k < n; k += 16)
    {
        const int at = (int) (((std::int64_t) writePosition + k) % length);
        _mm_prefetch (reinterpret_cast<const char*> (lineLeft + at), _MM_HINT_T0);
        _mm_prefetch (reinterpret_cast<const char*> (lineRight + at), _MM_HINT_T0);
    }
#endif
    double whole = std::floor (delayCurrent);
    auto frac = (float) (delayCurrent - whole);
    for (int i = 0; i < n; ++i)
    {
#if DUSKER_SSE2
        // Four samples at once while the delay holds still, nothing wraps and the delay is short
        // of the last four samples of the line (whose reads four early writes would reach).
        if (rampLeft == 0 && right != nullptr && whole <= length - 5)
        {
            const __m128 fracV = _mm_set1_ps (frac), zero = _mm_setzero_ps();
            __m128 heard = zero;
            if (whole == 0.0 && writePosition >= 1)
            {
                // With no delay the read meets the four samples just written, one back: read
                // through the store, it waits for the store to land. The samples are the
                // input's, the one before them the line's, so they come from registers.
                __m128 beforeL = _mm_set1_ps (lineLeft[writePosition - 1]);
                __m128 beforeR = _mm_set1_ps (lineRight[writePosition - 1]);
                for (; i + 4 <= n && writePosition + 4 <= length; i += 4)
                {
                    const __m128 l = _mm_loadu_ps (left + i), r = _mm_loadu_ps (right + i);
                    _mm_storeu_ps (lineLeft + writePosition, l);
                    _mm_storeu_ps (lineRight + writePosition, r);
                    const __m128 l1 = oneBack (beforeL, l), q1 = oneBack (beforeR, r);
                    const __m128 outL = _mm_add_ps (l, _mm_mul_ps (_mm_sub_ps (l1, l), fracV));
                    const __m128 outR = _mm_add_ps (r, _mm_mul_ps (_mm_sub_ps (q1, r), fracV));
                    beforeL = l;
                    beforeR = r;
                    _mm_storeu_ps (left + i, outL);
                    _mm_storeu_ps (right + i, outR);
                    heard = _mm_or_ps (heard, _mm_or_ps (_mm_cmpneq_ps (outL, zero), _mm_cmpneq_ps (outR, zero)));
                    if ((writePosition += 4) == length)
                        writePosition = 0;
                }
            }
            for (; i + 4 <= n && writePosition + 4 <= length; i += 4)
            {
                const int behind = writePosition - (int) whole + length;
                const int r0 = behind >= length ? behind - length : behind;
                if (r0 < 1 || r0 + 4 > length)
                    break;
                const __m128 l = _mm_loadu_ps (left + i), r = _mm_loadu_ps (right + i);
                _mm_storeu_ps (lineLeft + writePosition, l);
                _mm_storeu_ps (lineRight + writePosition, r);
                const __m128 l0 = _mm_loadu_ps (lineLeft + r0), l1 = _mm_loadu_ps (lineLeft + r0 - 1);
                const __m128 q0 = _mm_loadu_ps (lineRight + r0), q1 = _mm_loadu_ps (lineRight + r0 - 1);
                const __m128 outL = _mm_add_ps (l0, _mm_mul_ps (_mm_sub_ps (l1, l0), fracV));
                const __m128 outR = _mm_add_ps (q0, _mm_mul_ps (_mm_sub_ps (q1, q0), fracV));
                _mm_storeu_ps (left + i, outL);
                _mm_storeu_ps (right + i, outR);
                heard = _mm_or_ps (heard, _mm_or_ps (_mm_cmpneq_ps (outL, zero), _mm_cmpneq_ps (outR, zero)));
                if ((writePosition += 4) == length)
                    writePosition = 0;
            }
            sound = sound || _mm_movemask_ps (heard) != 0;
            if (i == n)
                break;
        }
#endif
        if (rampLeft > 0)
        {
            delayCurrent = --rampLeft == 0 ? delayTarget : delayCurrent + delayStep;
            whole = std::floor (delayCurrent);
            frac = (float) (delayCurrent - whole);
        }
        lineLeft[writePosition] = left[i];
        lineRight[writePosition] = right != nullptr ? right[i] : left[i];
        const int behind = writePosition - (int) whole + length;
        const int r0 = behind >= length ? behind - length : behind;
        const int r1 = r0 == 0 ? length - 1 : r0 - 1;
        left[i] = lineLeft[r0] + (lineLeft[r1] - lineLeft[r0]) * frac;
        if (right != nullptr)
            right[i] = lineRight[r0] + (lineRight[r1] - lineRight[r0]) * frac;
        sound = sound || left[i] != 0.0f || (right != nullptr && right[i] != 0.0f);
        if (++writePosition == length)
            writePosition = 0;
    }
    silentWritten = lastInput < 0 ? std::min (silentWritten + n, length) : n - 1 - lastInput;
    return sound;
}

void PadReverb::advanceRamp (int n) noexcept
{
    for (int i = 0; i < n && rampLeft > 0; ++i)
        delayCurrent = --rampLeft == 0 ? delayTarget : delayCurrent + delayStep;
}
} // namespace dusker
