/*
 * Weights each channel with a shelf and a high-pass, adds up the squares in 100 ms blocks and
 * averages the last 30 blocks into a loudness, with the largest unfiltered sample as the peak.
 * prepare must run before any samples, since it sets the filters and the block length. pushRun and
 * pushRuns call measureStretch until their run is used up, and each stretch ends at the latest
 * where a block does. closeBlock then refreshes the two readings, which stay the same in between.
 */
#include "mix/LoudnessMeter.h"
#include "core/Sse2.h"
#include <algorithm>
#include <iterator>
#include <cmath>

namespace dusker
{
void LoudnessMeter::prepare (double r)
{
    if (r <= 0.0)
        r = 48000.0;
    // At least one sample, so that a stretch moves forward and the mean has something to divide
    // by. 44100 Hz gives 4410.
    blockLength = std::max ((int) std::lround (0.1 * r), 1);
    const double pi = 3.14159265358979323846;

    double k = std::tan (pi * 1681.974450955533 / r);
    // The shelf's gain at the top, about 1.585 or 4 dB; at 0 Hz the coefficients below come to a
    // gain of 1.
    const double vh = std::pow (10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow (vh, 0.4996667741545416);
    double q = 0.7071752369554196;
    double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;

    // k, q and a0 are used again from here, so the shelf's coefficients must be complete by now.
    k = std::tan (pi * 38.13547087602444 / r);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    // Not divided by a0, unlike the shelf: this is the scaling of BS.1770, to which the 0.691 in
    // closeBlock belongs.
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
    reset();
}

// Coefficients and block length stay. With filled at 0, old blocks no longer count, and the
// readings stay at -100 until a block closes.
void LoudnessMeter::reset()
{
    shelf.clear();
    highPass.clear();
    count = 0;
    total = 0.0;
    blockPeak = 0.0f;
    std::fill (std::begin (powers), std::end (powers), 0.0);
    std::fill (std::begin (peaks), std::end (peaks), 0.0f);
    writeIndex = filled = 0;
    lufs = peakDb = -100.0f;
}

namespace
{
// A sample that is not finite is measured as silence: one would hold the filters and 3 s of the
// ring at NaN.
inline float finiteOrZero (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }

#if DUSKER_SSE2
// One filter stage on both channels at once, in the same double operations as Stage::process.
struct PairStage
{
    // The low lane is the left channel, the high lane the right.
    __m128d b0, b1, b2, a1, a2, s1, s2;

    __m128d process (__m128d x) noexcept
    {
        const __m128d y = _mm_add_pd (_mm_mul_pd (b0, x), s1);
        // The order matters: s1 needs the old s2, which the next line overwrites.
        s1 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (b1, x), _mm_mul_pd (a1, y)), s2);
        s2 = _mm_sub_pd (_mm_mul_pd (b2, x), _mm_mul_pd (a2, y));
        return y;
    }
};
#endif
} // namespace

// Takes one or two meters through the same samples, loading their state into locals and storing it
// back at the end.
template <int Count>
int LoudnessMeter::measureStretch (LoudnessMeter* const* meters, const float* const* left, const float* const* right,
                                   int n) noexcept
{
    // The meter closest to the end of its block sets the length: with 4800 per block, counts of
    // 4700 and 4790 and n = 256, it is 10. As count stays below blockLength between calls, a
    // positive n takes at least one sample.
    for (int k = 0; k < Count; ++k)
        n = std::min (n, meters[k]->blockLength - meters[k]->count);
#if DUSKER_SSE2
    // Both channels of each meter side by side; a mono meter's right lane runs on zeros and is
    // neither added nor kept.
    PairStage stages[Count][2];
    double totals[Count];
    float peaks[Count];
    for (int k = 0; k < Count; ++k)
    {
        const LoudnessMeter& m = *meters[k];
        int j = 0;
        // Shelf first, then high-pass: the same order as kept below, or the states would go back
        // to the wrong filter.
        for (const Stage* s : { &m.shelf, &m.highPass })
            stages[k][j++] = { _mm_set1_pd (s->b0), _mm_set1_pd (s->b1), _mm_set1_pd (s->b2), _mm_set1_pd (s->a1),
                               _mm_set1_pd (s->a2), _mm_setr_pd (s->s1[0], s->s1[1]), _mm_setr_pd (s->s2[0], s->s2[1]) };
        totals[k] = m.total;
        peaks[k] = m.blockPeak;
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < Count; ++k)
        {
            const bool stereo = right[k] != nullptr;
            const float l = finiteOrZero (left[k][i]);
            const float r = stereo ? finiteOrZero (right[k][i]) : 0.0f;
            const __m128d y = stages[k][1].process (stages[k][0].process (_mm_cvtps_pd (_mm_setr_ps (l, r, 0.0f, 0.0f))));
            const __m128d squares = _mm_mul_pd (y, y);
            totals[k] += _mm_cvtsd_f64 (squares);
            // The peak is read from the sample before the filters, while the power comes from
            // after them.
            peaks[k] = std::max (peaks[k], std::abs (l));
            if (stereo)
            {
                totals[k] += _mm_cvtsd_f64 (_mm_unpackhi_pd (squares, squares));
                peaks[k] = std::max (peaks[k], std::abs (r));
            }
        }
    for (int k = 0; k < Count; ++k)
    {
        LoudnessMeter& m = *meters[k];
        const int channels = right[k] != nullptr ? 2 : 1;
        Stage* kept[2] = { &m.shelf, &m.highPass };
        for (int j = 0; j < 2; ++j)
        {
            alignas (16) double s1[2], s2[2];
            _mm_store_pd (s1, stages[k][j].s1);
            _mm_store_pd (s2, stages[k][j].s2);
            for (int ch = 0; ch < channels; ++ch)
                kept[j]->s1[ch] = s1[ch], kept[j]->s2[ch] = s2[ch];
        }
        m.total = totals[k];
        m.blockPeak = peaks[k];
    }
#else
    // Without SSE2 the same steps run through Stage::process, straight on the meters' own state.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < Count; ++k)
        {
            LoudnessMeter& m = *meters[k];
            const float l = finiteOrZero (left[k][i]);
            const double yl = m.highPass.process (0, m.shelf.process (0, l));
            m.total += yl * yl;
            m.blockPeak = std::max (m.blockPeak, std::abs (l));
            if (right[k] != nullptr)
            {
                const float r = finiteOrZero (right[k][i]);
                const double yr = m.highPass.process (1, m.shelf.process (1, r));
                m.total += yr * yr;
                m.blockPeak = std::max (m.blockPeak, std::abs (r));
            }
        }
#endif
    for (int k = 0; k < Count; ++k)
        if ((meters[k]->count += n) >= meters[k]->blockLength)
            meters[k]->closeBlock();
    return n;
}

// Files the finished block in the ring and works both readings out again from the whole ring, so
// no rounding error builds up as it would in a running sum.
void LoudnessMeter::closeBlock() noexcept
{
    // A peak of 0 means that the whole block was measured as silence. The filters are cleared so
    // that their tails do not shrink into denormal numbers, which are slow to compute. This has to
    // come before blockPeak is zeroed.
    if (blockPeak <= 0.0f)
    {
        shelf.clear();
        highPass.clear();
    }
    powers[writeIndex] = total;
    peaks[writeIndex] = blockPeak;
    // Once the ring is full, this is the oldest block, which the next one replaces.
    writeIndex = (writeIndex + 1) % ringSize;
    filled = std::min (filled + 1, ringSize);
    total = 0.0;
    blockPeak = 0.0f;
    count = 0;

    double sum = 0.0;
    float largest = 0.0f;
    // Until the ring is full its entries fill up from 0, so the first filled ones are the valid
    // ones; their order does not matter to a sum or a maximum.
    for (int i = 0; i < filled; ++i)
    {
        sum += powers[i];
        largest = std::max (largest, peaks[i]);
    }
    // filled is at least 1 here. After five blocks the mean covers half a second. Channels are
    // added, not averaged, so the same signal on both reads about 3 dB above mono.
    const double mean = sum / ((double) filled * blockLength);
    // A mean of 0.01 gives -20.69. The lower limit avoids the logarithm of 0.
    lufs = mean <= 1e-12 ? -100.0f : std::max ((float) (10.0 * std::log10 (mean) - 0.691), -100.0f);
    peakDb = largest <= 1e-5f ? -100.0f : std::max (20.0f * std::log10 (largest), -100.0f);
}

// A run may cross several block ends, with one stretch up to each. An n of 0 or less does nothing.
void LoudnessMeter::pushRun (const float* left, const float* right, int n) noexcept
{
    LoudnessMeter* meters[1] = { this };
    for (int i = 0; i < n;)
    {
        const float* l[1] = { left + i };
        const float* r[1] = { right != nullptr ? right + i : nullptr };
        i += measureStretch<1> (meters, l, r, n - i);
    }
}

// a and b must be two different meters, as each one's state is loaded and stored separately. Their
// counts may differ: a stretch stops for whichever completes a block first, and the other carries
// on in the next.
void LoudnessMeter::pushRuns (LoudnessMeter& a, const float* aLeft, const float* aRight, LoudnessMeter& b,
                              const float* bLeft, const float* bRight, int n) noexcept
{
    LoudnessMeter* meters[2] = { &a, &b };
    for (int i = 0; i < n;)
    {
        const float* l[2] = { aLeft + i, bLeft + i };
        const float* r[2] = { aRight != nullptr ? aRight + i : nullptr, bRight != nullptr ? bRight + i : nullptr };
        i += measureStretch<2> (meters, l, r, n - i);
    }
}
} // namespace dusker
