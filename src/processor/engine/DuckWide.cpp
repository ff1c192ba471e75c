#include "processor/engine/DuckWide.h"

#if DUSKER_WIDE
#include <immintrin.h>

// Only this function takes the wider instructions; the program around it runs on any x86-64.
#define DUSKER_AVX2 __attribute__ ((target ("avx2")))

namespace dusker::duckwide
{
DUSKER_AVX2 int scaleBoth (float* left, float* right, const float* envelope, float amount, int n) noexcept
{
    const __m256 one = _mm256_set1_ps (1.0f), a = _mm256_set1_ps (amount);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m256 gain = _mm256_sub_ps (one, _mm256_mul_ps (a, _mm256_loadu_ps (envelope + i)));
        _mm256_storeu_ps (left + i, _mm256_mul_ps (_mm256_loadu_ps (left + i), gain));
        _mm256_storeu_ps (right + i, _mm256_mul_ps (_mm256_loadu_ps (right + i), gain));
    }
    return i;
}
} // namespace dusker::duckwide
#endif
