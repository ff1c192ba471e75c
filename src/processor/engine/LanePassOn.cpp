#include "processor/engine/LanePassOn.h"
#include "processor/engine/LaneMeters.h"
#include <algorithm>
#include <cmath>

#include "core/Sse2.h"

namespace dusker::lanepasson
{
namespace
{
// One run that neither leaves a meter window nor wraps the line: copies both channels into
// the line, adds them into the mix (the left copied where the mix was clear, as the buffer's
// own add does) and returns the largest magnitude (the same whatever order the samples are
// compared in).
template <bool CopyLeft>
float passRun (const float* left, const float* right, float* lineLeft, float* lineRight, float* mixLeft,
               float* mixRight, int count) noexcept
{
    float peak = 0.0f;
    int i = 0;
#if DUSKER_SSE2
    const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps();
    for (; i + 4 <= count; i += 4)
    {
        const __m128 l = _mm_loadu_ps (left + i), r = _mm_loadu_ps (right + i);
        _mm_storeu_ps (lineLeft + i, l);
        _mm_storeu_ps (lineRight + i, r);
        _mm_storeu_ps (mixLeft + i, CopyLeft ? l : _mm_add_ps (_mm_loadu_ps (mixLeft + i), l));
        _mm_storeu_ps (mixRight + i, _mm_add_ps (_mm_loadu_ps (mixRight + i), r));
        a = _mm_max_ps (a, _mm_and_ps (l, magnitude));
        b = _mm_max_ps (b, _mm_and_ps (r, magnitude));
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, _mm_max_ps (a, b));
    peak = std::max ({ lanes[0], lanes[1], lanes[2], lanes[3] });
#endif
    for (; i < count; ++i)
    {
        lineLeft[i] = left[i];
        lineRight[i] = right[i];
        mixLeft[i] = CopyLeft ? left[i] : mixLeft[i] + left[i];
        mixRight[i] += right[i];
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
    }
    return peak;
}
} // namespace

bool fits (const juce::AudioBuffer<float>& lane, const juce::AudioBuffer<float>& mix, LaneDelayLine& delay,
           float nudgeMs) noexcept
{
    return ! lane.hasBeenCleared() && lane.getNumChannels() >= 2 && mix.getNumChannels() >= 2
           && delay.passesUnchanged (nudgeMs);
}

float passOn (const juce::AudioBuffer<float>& lane, juce::AudioBuffer<float>& mix, LaneDelayLine& delay, int n,
              Meters meters) noexcept
{
    const float* left = lane.getReadPointer (0);
    const float* right = lane.getReadPointer (1);
    const auto pass = mix.hasBeenCleared() ? passRun<true> : passRun<false>;  // asked before the pointers unmark it
    float* mixLeft = mix.getWritePointer (0);
    float* mixRight = mix.getWritePointer (1);
    const auto line = delay.recording();
    const int length = delay.length();
#if DUSKER_SSE2
    // The line's stretch was last written a good many blocks ago and has left the near caches:
    // asked for first, its lines come in together rather than one store miss at a time.
    for (int k = 0; k < n; k += 16)
    {
        const int at = (int) (((std::int64_t) line.position + k) % length);
        _mm_prefetch (reinterpret_cast<const char*> (line.channel[0] + at), _MM_HINT_T0);
        _mm_prefetch (reinterpret_cast<const char*> (line.channel[1] + at), _MM_HINT_T0);
    }
#endif
    const float peak = lanemeters::measureRuns (
        n, meters.position, meters.window, meters.running, meters.history, [&] (int from, int count) {
            float runPeak = 0.0f;
            for (int done = from, end = from + count; done < end;)
            {
                const int at = (int) (((std::int64_t) line.position + done) % length);
                const int run = std::min (end - done, length - at);
                runPeak = std::max (runPeak, pass (left + done, right + done, line.channel[0] + at,
                                                   line.channel[1] + at, mixLeft + done, mixRight + done, run));
                done += run;
            }
            return runPeak;
        });
    delay.recorded (n, std::max (LaneDelayLine::lastSoundIn (left, n), LaneDelayLine::lastSoundIn (right, n)));
    return peak;
}
} // namespace dusker::lanepasson
