#include "mix/SendAdd.h"
#include "core/FiniteSamples.h"
#include "mix/WideCurves.h"
#include <algorithm>

#if DUSKER_WIDE
#include <immintrin.h>
// Only the eight-wide steps take the wider instructions; the program around them runs on any x86-64.
#define DUSKER_AVX2 __attribute__ ((target ("avx2")))
#endif

namespace dusker::sendadd
{
namespace
{
constexpr int step = 16;

// weights[t] = c^(15 - t): sample t of a step's share of the state after the step. The powers
// are taken of c = 1 - coefficient in double precision: c rounded to a float first would be
// off by a part in 10^7, and its 512th power by a part in 20000.
struct StepWeights
{
    alignas (32) float w[step];
    float whole;        // c^16
    double wholeExact;  // c^16 unrounded, for the share of the state from before the steps

    explicit StepWeights (float coefficient) noexcept
    {
        const double c = 1.0 - (double) coefficient;
        double p = 1.0;
        for (int t = step - 1; t >= 0; --t)
        {
            w[t] = (float) p;
            p *= c;
        }
        whole = (float) p;
        wholeExact = p;
    }
};

// Where a walk of steps stands: four running sums of the follower's shares (sample t of a
// step goes to sum t mod 4), the share of the state from before the steps, and whether a sum
// of the send came out not finite.
struct Walk
{
    alignas (16) float sums[4] {};
    double kept = 1.0;
    std::uint32_t bad = 0;
    int done = 0;
};

#if DUSKER_WIDE
// The steps eight samples a register: each share is the four-wide form's (x0 w0 + x2 w2) +
// (x1 w1 + x3 w3), so the sums take the same bits. Channels (1 or 2) side by side, so that
// their followers' chains overlap; each channel's own operations.
template <int Channels>
DUSKER_AVX2 void wideSteps (float* const* s, const float* const* l, int n, float amount, const StepWeights& weights,
                            Walk* walks) noexcept
{
    const __m256 a = _mm256_set1_ps (amount), w01 = _mm256_load_ps (weights.w), w23 = _mm256_load_ps (weights.w + 8);
    const __m256i exponent = _mm256_set1_epi32 (0x7F800000);
    const __m128 whole = _mm_set1_ps (weights.whole);
    __m128 sum[Channels];
    for (int c = 0; c < Channels; ++c)
        sum[c] = _mm_load_ps (walks[c].sums);
    __m256i found = _mm256_setzero_si256();
    double kept = walks[0].kept;
    int i = walks[0].done;
    for (; i + step <= n; i += step)
    {
        for (int c = 0; c < Channels; ++c)
        {
            const __m256 x01 = _mm256_loadu_ps (l[c] + i), x23 = _mm256_loadu_ps (l[c] + i + 8);
            const __m256 s01 = _mm256_add_ps (_mm256_loadu_ps (s[c] + i), _mm256_mul_ps (x01, a));
            const __m256 s23 = _mm256_add_ps (_mm256_loadu_ps (s[c] + i + 8), _mm256_mul_ps (x23, a));
            _mm256_storeu_ps (s[c] + i, s01);
            _mm256_storeu_ps (s[c] + i + 8, s23);
            const __m256i e01 = _mm256_and_si256 (_mm256_castps_si256 (s01), exponent);
            const __m256i e23 = _mm256_and_si256 (_mm256_castps_si256 (s23), exponent);
            found = _mm256_or_si256 (found, _mm256_or_si256 (_mm256_cmpeq_epi32 (e01, exponent), _mm256_cmpeq_epi32 (e23, exponent)));
            const __m256 pairs = _mm256_add_ps (_mm256_mul_ps (x01, w01), _mm256_mul_ps (x23, w23));
            const __m128 share = _mm_add_ps (_mm256_castps256_ps128 (pairs), _mm256_extractf128_ps (pairs, 1));
            sum[c] = _mm_add_ps (_mm_mul_ps (sum[c], whole), share);
        }
        kept *= weights.wholeExact;
    }
    const auto bad = (std::uint32_t) (_mm256_movemask_epi8 (found) != 0);
    for (int c = 0; c < Channels; ++c)
    {
        _mm_store_ps (walks[c].sums, sum[c]);
        walks[c].kept = kept;
        walks[c].bad |= bad;
        walks[c].done = i;
    }
}
#endif

#if DUSKER_SSE2
void steps (float* s, const float* l, int n, float amount, const StepWeights& weights, Walk& walk) noexcept
{
    const __m128 a = _mm_set1_ps (amount), whole = _mm_set1_ps (weights.whole);
    const __m128 w0 = _mm_load_ps (weights.w), w1 = _mm_load_ps (weights.w + 4), w2 = _mm_load_ps (weights.w + 8),
                 w3 = _mm_load_ps (weights.w + 12);
    __m128 sum = _mm_load_ps (walk.sums);
    __m128i found = _mm_setzero_si128();
    int i = walk.done;
    for (; i + step <= n; i += step)
    {
        const __m128 x0 = _mm_loadu_ps (l + i), x1 = _mm_loadu_ps (l + i + 4), x2 = _mm_loadu_ps (l + i + 8),
                     x3 = _mm_loadu_ps (l + i + 12);
        const __m128 s0 = _mm_add_ps (_mm_loadu_ps (s + i), _mm_mul_ps (x0, a));
        const __m128 s1 = _mm_add_ps (_mm_loadu_ps (s + i + 4), _mm_mul_ps (x1, a));
        const __m128 s2 = _mm_add_ps (_mm_loadu_ps (s + i + 8), _mm_mul_ps (x2, a));
        const __m128 s3 = _mm_add_ps (_mm_loadu_ps (s + i + 12), _mm_mul_ps (x3, a));
        _mm_storeu_ps (s + i, s0);
        _mm_storeu_ps (s + i + 4, s1);
        _mm_storeu_ps (s + i + 8, s2);
        _mm_storeu_ps (s + i + 12, s3);
        found = _mm_or_si128 (found, _mm_or_si128 (_mm_or_si128 (nonFinite4 (s0), nonFinite4 (s1)),
                                                   _mm_or_si128 (nonFinite4 (s2), nonFinite4 (s3))));
        const __m128 share = _mm_add_ps (_mm_add_ps (_mm_mul_ps (x0, w0), _mm_mul_ps (x2, w2)),
                                         _mm_add_ps (_mm_mul_ps (x1, w1), _mm_mul_ps (x3, w3)));
        sum = _mm_add_ps (_mm_mul_ps (sum, whole), share);
        walk.kept *= weights.wholeExact;
    }
    walk.bad |= (std::uint32_t) (_mm_movemask_epi8 (found) != 0);
    _mm_store_ps (walk.sums, sum);
    walk.done = i;
}
#else
void steps (float* s, const float* l, int n, float amount, const StepWeights& weights, Walk& walk) noexcept
{
    int i = walk.done;
    for (; i + step <= n; i += step)
    {
        float share[4];
        for (int q = 0; q < 4; ++q)
            share[q] = (l[i + q] * weights.w[q] + l[i + 8 + q] * weights.w[8 + q])
                       + (l[i + 4 + q] * weights.w[4 + q] + l[i + 12 + q] * weights.w[12 + q]);
        for (int t = 0; t < step; ++t)
        {
            s[i + t] += l[i + t] * amount;
            walk.bad |= nonFinite (s[i + t]);
        }
        for (int q = 0; q < 4; ++q)
            walk.sums[q] = walk.sums[q] * weights.whole + share[q];
        walk.kept *= weights.wholeExact;
    }
    walk.done = i;
}
#endif

// One channel's tail after its steps: the rest of the send's add, and the follower's state.
std::uint32_t finishChannel (float* s, const float* l, int n, float amount, float& state, float coefficient,
                             const Walk& walk) noexcept
{
    int i = walk.done;
    const float shares = (walk.sums[0] + walk.sums[1]) + (walk.sums[2] + walk.sums[3]);
    float v = i > 0 ? (float) walk.kept * state + coefficient * shares : state;
    std::uint32_t bad = walk.bad;
    for (; i < n; ++i)
    {
        s[i] += l[i] * amount;
        bad |= nonFinite (s[i]);
        v += (l[i] - v) * coefficient;
    }
    state = v;
    return bad;
}
} // namespace

std::uint32_t addFollowing (float* const* send, const float* const* lane, int channels, int n, float amount,
                            float* states, float coefficient) noexcept
{
    channels = std::min (channels, 2);
    if (channels < 1)
        return 0;
    const StepWeights weights (coefficient);
    Walk walks[2];
#if DUSKER_WIDE
    if (widecurves::available())
    {
        if (channels == 2)
            wideSteps<2> (send, lane, n, amount, weights, walks);
        else
            wideSteps<1> (send, lane, n, amount, weights, walks);
    }
#endif
    std::uint32_t bad = 0;
    for (int ch = 0; ch < channels; ++ch)
    {
        steps (send[ch], lane[ch], n, amount, weights, walks[ch]);
        bad |= finishChannel (send[ch], lane[ch], n, amount, states[ch], coefficient, walks[ch]);
    }
    return bad;
}
} // namespace dusker::sendadd
