#pragma once
// The boom's state-variable filter with both channels side by side in an SSE2 register (lanes
// 0 and 1, or 2 and 3: every lane runs the same filter): the scalar filter's operations in
// the same order, 2 x v worked out as v + v, which is the same value.
#include "core/Sse2.h"

#if DUSKER_SSE2

namespace dusker
{
struct BoomLanes
{
    __m128 a1, a2, a3, focus, rest, drive, s1, s2;

    // The driven low/band blend of the filter for input x.
    __m128 step (__m128 x) noexcept
    {
        const __m128 v3 = _mm_sub_ps (x, s2);
        const __m128 band = _mm_add_ps (_mm_mul_ps (a1, s1), _mm_mul_ps (a2, v3));
        const __m128 low = _mm_add_ps (_mm_add_ps (s2, _mm_mul_ps (a2, s1)), _mm_mul_ps (a3, v3));
        s1 = _mm_sub_ps (_mm_add_ps (band, band), s1);
        s2 = _mm_sub_ps (_mm_add_ps (low, low), s2);
        return _mm_mul_ps (_mm_add_ps (_mm_mul_ps (rest, low), _mm_mul_ps (focus, band)), drive);
    }
};
} // namespace dusker
#endif
