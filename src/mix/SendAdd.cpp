#include "mix/SendAdd.h"
#include "core/FiniteSamples.h"
#include <algorithm>

namespace dusker::sendadd
{
namespace
{
constexpr int step = 16;

// weights[t] = c^(15 - t): sample t of a step's share of the state after the step.
struct StepWeights
{
    float w[step];
    float whole;  // c^16

    explicit StepWeights (float c) noexcept
    {
        double p = 1.0;
        for (int t = step - 1; t >= 0; --t)
        {
            w[t] = (float) p;
            p *= c;
        }
        whole = (float) p;
    }
};

// One channel: the send's add and the follower's sixteen-sample steps, then its tail.
std::uint32_t addChannel (float* s, const float* l, int n, float amount, float& state, float coefficient) noexcept
{
    const float c = 1.0f - coefficient;
    const StepWeights weights (c);
    std::uint32_t bad = 0;
    int i = 0;
    float kept = 1.0f;  // the share of the state from before the steps: c^(16 x steps)
#if DUSKER_SSE2
    const __m128 a = _mm_set1_ps (amount), whole = _mm_set1_ps (weights.whole);
    const __m128 w0 = _mm_loadu_ps (weights.w), w1 = _mm_loadu_ps (weights.w + 4), w2 = _mm_loadu_ps (weights.w + 8),
                 w3 = _mm_loadu_ps (weights.w + 12);
    __m128 sum = _mm_setzero_ps();
    __m128i found = _mm_setzero_si128();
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
        const __m128 share = _mm_add_ps (_mm_add_ps (_mm_mul_ps (x0, w0), _mm_mul_ps (x1, w1)),
                                         _mm_add_ps (_mm_mul_ps (x2, w2), _mm_mul_ps (x3, w3)));
        sum = _mm_add_ps (_mm_mul_ps (sum, whole), share);
        kept *= weights.whole;
    }
    bad = (std::uint32_t) (_mm_movemask_epi8 (found) != 0);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, sum);
    const float shares = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
#else
    float shares = 0.0f;
    for (; i + step <= n; i += step)
    {
        float share = 0.0f;
        for (int t = 0; t < step; ++t)
        {
            s[i + t] += l[i + t] * amount;
            bad |= nonFinite (s[i + t]);
            share += l[i + t] * weights.w[t];
        }
        shares = shares * weights.whole + share;
        kept *= weights.whole;
    }
#endif
    float v = i > 0 ? kept * state + coefficient * shares : state;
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
    std::uint32_t bad = 0;
    for (int ch = 0; ch < std::min (channels, 2); ++ch)
        bad |= addChannel (send[ch], lane[ch], n, amount, states[ch], coefficient);
    return bad;
}
} // namespace dusker::sendadd
