#include "processor/engine/CombWide.h"

#if DUSKER_WIDE
#include <immintrin.h>

// Only these functions take the wider instructions; the program around them runs on any x86-64.
#define DUSKER_AVX2 __attribute__ ((target ("avx2")))
// The combs' one-pole steps also take the fused multiply-add, which every processor with AVX2 has.
#define DUSKER_AVX2_FMA __attribute__ ((target ("avx2,fma")))

namespace dusker::combwide
{
namespace
{
DUSKER_AVX2 inline __m256 undenormalised (__m256 x) noexcept
{
    const __m256 tiny = _mm256_set1_ps (0.1f);
    return _mm256_sub_ps (_mm256_add_ps (x, tiny), tiny);
}

// Rows of eight become columns of eight: r[j][t] goes to r[t][j].
DUSKER_AVX2 inline void transpose (__m256 (&r)[8]) noexcept
{
    __m256 t[8], u[8];
    for (int i = 0; i < 8; i += 2)
    {
        t[i] = _mm256_unpacklo_ps (r[i], r[i + 1]);
        t[i + 1] = _mm256_unpackhi_ps (r[i], r[i + 1]);
    }
    for (int i = 0; i < 8; i += 4)
    {
        u[i] = _mm256_shuffle_ps (t[i], t[i + 2], _MM_SHUFFLE (1, 0, 1, 0));
        u[i + 1] = _mm256_shuffle_ps (t[i], t[i + 2], _MM_SHUFFLE (3, 2, 3, 2));
        u[i + 2] = _mm256_shuffle_ps (t[i + 1], t[i + 3], _MM_SHUFFLE (1, 0, 1, 0));
        u[i + 3] = _mm256_shuffle_ps (t[i + 1], t[i + 3], _MM_SHUFFLE (3, 2, 3, 2));
    }
    for (int i = 0; i < 4; ++i)
    {
        r[i] = _mm256_permute2f128_ps (u[i], u[i + 4], 0x20);
        r[i + 4] = _mm256_permute2f128_ps (u[i], u[i + 4], 0x31);
    }
}
} // namespace

DUSKER_AVX2_FMA int combEights (float* const (&lines)[2][8], float (&lasts)[2][8], const float* input, const float* damp,
                            const float* keep, const float* feedback, float* const (&out)[2], int run) noexcept
{
    __m256 state[2] = { _mm256_loadu_ps (lasts[0]), _mm256_loadu_ps (lasts[1]) };
    int k = 0;
    for (; k + 8 <= run; k += 8)
    {
        __m256 r[2][8];
        for (int c = 0; c < 2; ++c)
        {
            __m256 sum = _mm256_setzero_ps();
            for (int j = 0; j < 8; ++j)
            {
                r[c][j] = _mm256_loadu_ps (lines[c][j] + k);
                sum = _mm256_add_ps (sum, r[c][j]);
            }
            _mm256_storeu_ps (out[c] + k, sum);
            transpose (r[c]);
        }
        // The two sides' chains side by side, so that each waits on its own steps only. The
        // state's step is one fused multiply-add, the only link of the chain: what the lines take
        // is still brought to the grid of 0.1, so that a tail dies to zeros as it did.
        for (int t = 0; t < 8; ++t)
        {
            const __m256 kp = _mm256_broadcast_ss (keep + k + t), dm = _mm256_broadcast_ss (damp + k + t),
                         fb = _mm256_broadcast_ss (feedback + k + t), in = _mm256_broadcast_ss (input + k + t);
            for (int c = 0; c < 2; ++c)
            {
                state[c] = _mm256_fmadd_ps (state[c], dm, _mm256_mul_ps (r[c][t], kp));
                r[c][t] = undenormalised (_mm256_fmadd_ps (state[c], fb, in));
            }
        }
        for (int c = 0; c < 2; ++c)
        {
            transpose (r[c]);
            for (int j = 0; j < 8; ++j)
                _mm256_storeu_ps (lines[c][j] + k, r[c][j]);
        }
    }
    _mm256_storeu_ps (lasts[0], state[0]);
    _mm256_storeu_ps (lasts[1], state[1]);
    return k;
}

DUSKER_AVX2 int allPassEights (float* buffer, float* x, int count) noexcept
{
    const __m256 half = _mm256_set1_ps (0.5f);
    int k = 0;
    for (; k + 8 <= count; k += 8)
    {
        const __m256 buffered = _mm256_loadu_ps (buffer + k), in = _mm256_loadu_ps (x + k);
        _mm256_storeu_ps (buffer + k, undenormalised (_mm256_add_ps (in, _mm256_mul_ps (buffered, half))));
        _mm256_storeu_ps (x + k, _mm256_sub_ps (buffered, in));
    }
    return k;
}
} // namespace dusker::combwide
#endif
