#include "processor/engine/LaneMeters.h"
#include <algorithm>
#include <cmath>

#include "core/Sse2.h"

namespace dusker::lanemeters
{
namespace
{
// The largest magnitude of two channels over a run. The largest |x| is the same whatever the
// order the samples are compared in, so the vector form gives the same value bit for bit.
float runPeak (const float* left, const float* right, int count) noexcept
{
    float peak = 0.0f;
    int i = 0;
#if DUSKER_SSE2
    const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps();
    for (; i + 8 <= count; i += 8)
    {
        a = _mm_max_ps (a, _mm_and_ps (_mm_loadu_ps (left + i), magnitude));
        b = _mm_max_ps (b, _mm_and_ps (_mm_loadu_ps (right + i), magnitude));
        a = _mm_max_ps (a, _mm_and_ps (_mm_loadu_ps (left + i + 4), magnitude));
        b = _mm_max_ps (b, _mm_and_ps (_mm_loadu_ps (right + i + 4), magnitude));
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, _mm_max_ps (a, b));
    peak = std::max ({ lanes[0], lanes[1], lanes[2], lanes[3] });
#endif
    for (; i < count; ++i)
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
    return peak;
}
} // namespace

float measureBlock (const juce::AudioBuffer<float>& buffer, int n, int position, int window, float& running,
                    LaneHistory& history) noexcept
{
    if (buffer.hasBeenCleared() || buffer.getNumChannels() < 1)
        return measureRuns (n, position, window, running, history, [] (int, int) { return 0.0f; });
    const float* left = buffer.getReadPointer (0);
    const float* right = buffer.getReadPointer (std::min (1, buffer.getNumChannels() - 1));
    return measureRuns (n, position, window, running, history,
                        [&] (int from, int count) { return runPeak (left + from, right + from, count); });
}
} // namespace dusker::lanemeters
