/*
 * Keeps the recent past of one or two channels in ring buffers and swaps incoming samples for
 * interpolated values from that past. A part that moves goes through processRun, which hands
 * readRun to the wide build where the processor has it; a still part goes through writeRun, which
 * records and changes nothing. The two channels share one write position, so it steps on after the
 * channel loop, never inside it. prepare has to come first, since it gives the lines their storage
 * and the mask that wraps an index.
 */
#include "mix/WowLine.h"
#include "mix/WideRun.h"
#include "core/Sse2.h"
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dusker
{
void WowLine::prepare (double sampleRate, double longestSeconds)
{
    // The eight spare samples leave room for the cubic's neighbours and the group of four written
    // ahead of its reads. At 48000 Hz and 0.5 s, 24008 are needed and the line becomes 32768.
    const int needed = std::max ((int) std::ceil (sampleRate * longestSeconds) + 8, 16);
    int size = 1;
    while (size < needed)
        size <<= 1;
    // An unchanged size keeps its storage, but the old samples are cleared either way.
    if (size != length)
    {
        lines.setSize (2, size);
        length = size;
        mask = size - 1;
    }
    clear();
}

void WowLine::clear()
{
    lines.clear();
    write = 0;
}

// Recording while nothing moves means that a wobble starting later finds real history behind it.
void WowLine::writeRun (const juce::AudioBuffer<float>& buffer, int channels, int start, int n) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* x = buffer.getReadPointer (ch) + start;
        float* line = lines.getWritePointer (ch);
        for (int j = 0; j < n; ++j)
            line[(write + j) & mask] = x[j];
    }
    write = (write + n) & mask;
}

void WowLine::processRun (juce::AudioBuffer<float>& buffer, int channels, int start, const double* delays, int n) noexcept
{
    widecurves::runWide ([&] { readRun (buffer, channels, start, delays, n); });
}

inline void WowLine::readRun (juce::AudioBuffer<float>& buffer, int channels, int start, const double* delays, int n) noexcept
{
    // Where each sample reads, worked out once for both channels: 0 marks a sample that reads
    // itself, 1 a short delay read linearly, 2 the cubic read.
    int wholes[partLength];
    float fractions[partLength];
    unsigned char kinds[partLength];
    // The three arrays hold partLength entries, and the write position moves by this limited n
    // too.
    n = std::min (n, partLength);
    for (int j = 0; j < n; ++j)
    {
        const double delaySamples = delays[j];
        // This can fall below zero: at place 3 with a delay of 10.25 it is -7.25, floored to -8
        // with fraction 0.75, and the mask turns -8 into length - 8. A plain cast would round
        // towards zero and give a negative fraction.
        const double position = (double) ((write + j) & mask) - delaySamples;
        const double whole = std::floor (position);
        fractions[j] = (float) (position - whole);
        wholes[j] = (int) whole;
        // The cubic needs the sample two past the whole place. At a delay of exactly 1 that is one
        // past the sample being written, so such delays are read linearly.
        kinds[j] = delaySamples <= 0.0 ? 0 : (delaySamples < 1.0001 ? 1 : 2);
    }
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch) + start;
        float* line = lines.getWritePointer (ch);
        auto one = [&] (int j) {
            // The write comes before the read because a delay under 2 can read this very sample.
            line[(write + j) & mask] = x[j];
            if (kinds[j] == 0)
                return;
            const int i0 = wholes[j];
            const float f = fractions[j];
            const float y0 = line[i0 & mask];
            const float y1 = line[(i0 + 1) & mask];
            if (kinds[j] == 1)
            {
                x[j] = y0 + f * (y1 - y0);
                return;
            }
            const float ym1 = line[(i0 - 1) & mask];
            const float y2 = line[(i0 + 2) & mask];
            // The cubic gives y0 at f = 0 and y1 at f = 1, so neighbouring stretches meet without
            // a jump.
            x[j] = y0 + f * (0.5f * (y1 - ym1)
                             + f * (ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2
                                    + f * (0.5f * (y2 - ym1) + 1.5f * (y0 - y1))));
        };
        int j = 0;
#if DUSKER_SSE2
        // Four cubic reads at once, their inputs written first: a read reaches at most the
        // sample it stands on, and the line is longer than the longest delay by more than four.
        auto at = [&] (int k, int offset) { return line[(wholes[k] + offset) & mask]; };
        for (; j + 4 <= n; j += 4)
        {
            std::uint32_t four;
            std::memcpy (&four, kinds + j, sizeof four);
            // Four kinds of 2 side by side make this word in either byte order. One other kind
            // among them sends the whole group through the scalar form.
            if (four != 0x02020202u)
            {
                for (int k = j; k < j + 4; ++k)
                    one (k);
                continue;
            }
            for (int k = j; k < j + 4; ++k)
                line[(write + k) & mask] = x[k];
            __m128 ym1, y0, y1, y2;
            // A slow wobble reads four samples in a row, mostly away from the line's end: the
            // seven values they need come in four loads.
            const int from = (wholes[j] - 1) & mask;
            // The last load ends at from + 6: in a line of 16, from = 9 still fits and 10 would
            // run past the end.
            if (wholes[j + 1] == wholes[j] + 1 && wholes[j + 2] == wholes[j] + 2 && wholes[j + 3] == wholes[j] + 3
                && from + 7 <= length)
            {
                ym1 = _mm_loadu_ps (line + from);
                y0 = _mm_loadu_ps (line + from + 1);
                y1 = _mm_loadu_ps (line + from + 2);
                y2 = _mm_loadu_ps (line + from + 3);
            }
            else
            {
                ym1 = _mm_setr_ps (at (j, -1), at (j + 1, -1), at (j + 2, -1), at (j + 3, -1));
                y0 = _mm_setr_ps (at (j, 0), at (j + 1, 0), at (j + 2, 0), at (j + 3, 0));
                y1 = _mm_setr_ps (at (j, 1), at (j + 1, 1), at (j + 2, 1), at (j + 3, 1));
                y2 = _mm_setr_ps (at (j, 2), at (j + 1, 2), at (j + 2, 2), at (j + 3, 2));
            }
            const __m128 f = _mm_loadu_ps (fractions + j);
            auto times = [] (float c, __m128 v) { return _mm_mul_ps (_mm_set1_ps (c), v); };
            // The terms are grouped as in the scalar form, so a sample gets the same operations in
            // the same order on either path.
            const __m128 third = _mm_add_ps (times (0.5f, _mm_sub_ps (y2, ym1)), times (1.5f, _mm_sub_ps (y0, y1)));
            const __m128 second = _mm_add_ps (_mm_sub_ps (_mm_add_ps (_mm_sub_ps (ym1, times (2.5f, y0)), times (2.0f, y1)),
                                                          times (0.5f, y2)),
                                              _mm_mul_ps (f, third));
            const __m128 first = _mm_add_ps (times (0.5f, _mm_sub_ps (y1, ym1)), _mm_mul_ps (f, second));
            _mm_storeu_ps (x + j, _mm_add_ps (y0, _mm_mul_ps (f, first)));
        }
#endif
        // Takes the last samples short of a group of four, or all of them without SSE2.
        for (; j < n; ++j)
            one (j);
    }
    write = (write + n) & mask;
}
} // namespace dusker
