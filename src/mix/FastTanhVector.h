#pragma once
// fastmath::tanh on the four lanes of an SSE2 register, bit for bit: the compiler's own
// vectorised form turns the clamp into selects around the result; minimum and maximum keep it
// to two operations (with the same NaN passing through) and so cost about a fifth less.
#include "mix/FastMath.h"

#if defined (__SSE2__) || defined (_M_X64) || defined (_M_AMD64)
 #define DUSKER_TANH_SSE2 1
 #include <emmintrin.h>
#else
 #define DUSKER_TANH_SSE2 0
#endif

#if DUSKER_TANH_SSE2
namespace dusker::fastmath
{
// The rational form of fastmath::tanh on an argument already within its edges (or NaN).
inline __m128 tanhWithin (__m128 clamped) noexcept
{
    auto c = [] (float v) { return _mm_set1_ps (v); };
    const __m128 x2 = _mm_mul_ps (clamped, clamped);
    __m128 p = c (-2.76076847742355e-16f);
    p = _mm_add_ps (_mm_mul_ps (p, x2), c (2.00018790482477e-13f));
    p = _mm_sub_ps (_mm_mul_ps (p, x2), c (8.60467152213735e-11f));
    p = _mm_add_ps (_mm_mul_ps (p, x2), c (5.12229709037114e-08f));
    p = _mm_add_ps (_mm_mul_ps (p, x2), c (1.48572235717979e-05f));
    p = _mm_add_ps (_mm_mul_ps (p, x2), c (6.37261928875436e-04f));
    p = _mm_add_ps (_mm_mul_ps (p, x2), c (4.89352455891786e-03f));
    __m128 q = c (1.19825839466702e-06f);
    q = _mm_add_ps (_mm_mul_ps (q, x2), c (1.18534705686654e-04f));
    q = _mm_add_ps (_mm_mul_ps (q, x2), c (2.26843463243900e-03f));
    q = _mm_add_ps (_mm_mul_ps (q, x2), c (4.89352518554385e-03f));
    return _mm_div_ps (_mm_mul_ps (clamped, p), q);
}

// The edge of fastmath::tanh; minps and maxps give their second operand for a NaN, which
// is then x itself, as the scalar comparisons give it.
inline __m128 tanhEdge() noexcept { return _mm_set1_ps (7.90531110763549805f); }

inline __m128 tanhLanes (__m128 x) noexcept
{
    const __m128 edge = tanhEdge();
    return tanhWithin (_mm_min_ps (edge, _mm_max_ps (_mm_sub_ps (_mm_setzero_ps(), edge), x)));
}

// For arguments that are not negative (squares): only the upper edge can clamp.
inline __m128 tanhLanesOfNonNegative (__m128 x) noexcept
{
    return tanhWithin (_mm_min_ps (tanhEdge(), x));
}
} // namespace dusker::fastmath
#endif
