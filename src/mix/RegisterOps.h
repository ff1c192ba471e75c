#pragma once
// The register operations the strip's vector filters are written in, so that one filter's
// steps serve every register width: SSE2's four lanes here; a wider form (eight lanes, built
// for its own instruction set) brings its own struct of the same names.
#include "core/Sse2.h"

#if DUSKER_SSE2
namespace dusker
{
struct Sse2Ops
{
    using R = __m128;
    static R add (R a, R b) noexcept { return _mm_add_ps (a, b); }
    static R sub (R a, R b) noexcept { return _mm_sub_ps (a, b); }
    static R mul (R a, R b) noexcept { return _mm_mul_ps (a, b); }
    // Per lane: where mask is set a, else b.
    static R select (R mask, R a, R b) noexcept { return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b)); }
    // Four lanes: lanes 0 and 1 from lo, 2 and 3 from hi (all bits set or none).
    static R mask (int lo, int hi) noexcept { return _mm_castsi128_ps (_mm_setr_epi32 (lo, lo, hi, hi)); }
};
} // namespace dusker
#endif
