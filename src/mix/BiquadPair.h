#pragma once
// Two biquad sections side by side in one register, each on both channels: lanes 0 and 1 are
// the left and right of the first, lanes 2 and 3 those of the second. A software-pipelined
// chain steps section s on frame t - s, so that the sections' chains run side by side instead
// of one waiting on the next, each still meeting its frames in order with the same operations.
#include "core/Sse2.h"

#if DUSKER_SSE2
namespace dusker
{
struct BiquadPair
{
    __m128 b0, b1, b2, a1, a2, s1, s2;

    __m128 step (__m128 v) noexcept
    {
        const __m128 out = _mm_add_ps (_mm_mul_ps (v, b0), s1);
        s1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (v, b1), _mm_mul_ps (out, a1)), s2);
        s2 = _mm_sub_ps (_mm_mul_ps (v, b2), _mm_mul_ps (out, a2));
        return out;
    }
};

namespace biquadpair
{
// Per lane: where mask is set a, else b.
inline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}

// All bits set in the lanes of the pair whose first section is stage, where that section's
// frame t - stage (or the second's, t - stage - 1) lies in a run of n frames.
inline __m128 validLanes (int t, int stage, int n) noexcept
{
    auto valid = [&] (int s) { return t - s >= 0 && t - s < n ? -1 : 0; };
    const int lo = valid (stage), hi = valid (stage + 1);
    return _mm_castsi128_ps (_mm_setr_epi32 (lo, lo, hi, hi));
}

// Steps the pair, keeping the state of a section that has no frame in this step.
inline __m128 stepWhereValid (BiquadPair& p, __m128 v, int t, int stage, int n) noexcept
{
    const __m128 s1 = p.s1, s2 = p.s2;
    const __m128 out = p.step (v);
    const __m128 keep = validLanes (t, stage, n);
    p.s1 = select (keep, p.s1, s1);
    p.s2 = select (keep, p.s2, s2);
    return out;
}
} // namespace biquadpair
} // namespace dusker
#endif
