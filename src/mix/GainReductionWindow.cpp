#include "mix/GainReductionWindow.h"
#include "core/Sse2.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void GainReductionWindow::resize (int entries)
{
    size = (std::size_t) std::max (entries, 1);
    pages.allocate (size * sizeof (std::uint16_t));
    ring = static_cast<std::uint16_t*> (pages.data());
    scale = 1.0 / ((double) size * 1000.0);
    total = 0;
    position = 0;
}

void GainReductionWindow::clear()
{
    // The total is the ring's exact sum: at zero every entry is already zero.
    if (total != 0)
        std::fill (ring, ring + size, (std::uint16_t) 0);
    total = 0;
    position = 0;
}

namespace
{
// Milli-dB, half away from zero as lround without its call: the value is never negative (NaN
// gives 0).
std::uint16_t milliDb (float reductionDb) noexcept
{
    const auto milli = (long) ((double) (std::clamp (reductionDb, 0.0f, 65.535f) * 1000.0f) + 0.5);
    return (std::uint16_t) std::clamp (milli, 0L, 65535L);
}
} // namespace

void GainReductionWindow::pushRun (const float* reductionsDb, float* means, int n) noexcept
{
    if (size == 0)
    {
        std::fill (means, means + n, 0.0f);
        return;
    }
    constexpr int part = 256;
    std::uint16_t values[part];
    for (int start = 0; start < n; start += part)
    {
        const int length = std::min (part, n - start);
        const float* x = reductionsDb + start;
        int i = 0;
#if DUSKER_SSE2
        // milliDb four at a time: the clamp's max turns NaN into 0, as milliDb's clamps do, and
        // the rounded values lie in 0 .. 65535, where 32 bits hold them.
        const __m128 low = _mm_setzero_ps(), high = _mm_set1_ps (65.535f), thousand = _mm_set1_ps (1000.0f);
        const __m128d half = _mm_set1_pd (0.5);
        for (; i + 4 <= length; i += 4)
        {
            const __m128 v = _mm_mul_ps (_mm_min_ps (_mm_max_ps (_mm_loadu_ps (x + i), low), high), thousand);
            const __m128i a = _mm_cvttpd_epi32 (_mm_add_pd (_mm_cvtps_pd (v), half));
            const __m128i b = _mm_cvttpd_epi32 (_mm_add_pd (_mm_cvtps_pd (_mm_movehl_ps (v, v)), half));
            alignas (16) std::int32_t rounded[8];
            _mm_store_si128 (reinterpret_cast<__m128i*> (rounded), a);
            _mm_store_si128 (reinterpret_cast<__m128i*> (rounded + 4), b);
            for (int j = 0; j < 2; ++j)
                values[i + j] = (std::uint16_t) rounded[j], values[i + 2 + j] = (std::uint16_t) rounded[4 + j];
        }
#endif
        for (; i < length; ++i)
            values[i] = milliDb (x[i]);
        // The total stays far below 2^63: a signed conversion gives the same double.
        for (i = 0; i < length; ++i)
        {
            total = total - ring[position] + values[i];
            ring[position] = values[i];
            if (++position == size)
                position = 0;
            means[start + i] = (float) ((double) (std::int64_t) total * scale);
        }
    }
}
} // namespace dusker
