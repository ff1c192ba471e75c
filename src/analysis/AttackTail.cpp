/*
 * Finds both edges from signal level alone: attackStart follows the peaks forward and then steps
 * back from the highest, while tailEnd tests RMS windows from the bound backwards.
 */
#include "analysis/AttackTail.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace dusker::analysis
{
int attackStart (const float* samples, int count, int position, double rate)
{
    if (samples == nullptr || count <= 0)
        return 0;
    position = std::clamp (position, 0, count - 1);
    // At 44100 Hz and position 1000 the window covers samples 648 to 1441, cut short at the ends
    // of the audio.
    const int from = std::max (0, position - (int) (rate * 0.008));
    const int to = std::min (count, position + (int) (rate * 0.010) + 1);
    const float fall = (float) std::exp (-1.0 / (rate * 0.002));
    std::vector<float> envelope ((size_t) (to - from));
    float e = 0.0f, top = 0.0f;
    int topAt = 0;
    for (int i = from; i < to; ++i)
    {
        e = std::max (std::abs (samples[i]), e * fall);
        envelope[(size_t) (i - from)] = e;
        if (e > top)
        {
            top = e;
            topAt = i - from;
        }
    }
    if (top < 0.000001f)
        return position;
    int at = topAt;
    // If nothing before the peak falls to a quarter of it, the walk ends at the window's first
    // sample.
    while (at > 0 && envelope[(size_t) at] > top * 0.25f)
        --at;
    return std::clamp (from + at, 0, count - 1);
}

int tailEnd (const float* samples, int count, int start, int bound, float threshold, double rate)
{
    start = std::clamp (start, 0, std::max (0, count));
    bound = std::clamp (bound, start, std::max (0, count));
    const int window = std::max (16, (int) (rate * 0.01));
    const int stepSize = std::max (4, window / 4);
    // Searching backwards keeps a quiet gap inside the sound from being taken for its end.
    for (int end = bound; end - window >= start; end -= stepSize)
    {
        double sum = 0.0;
        for (int i = end - window; i < end; ++i)
            sum += (double) samples[i] * samples[i];
        if (std::sqrt (sum / window) > threshold)
            return std::min (bound, end + (int) (rate * 0.01));
    }
    // Also reached when the span is shorter than one window, hence the cap.
    return std::min (bound, start + window);
}
} // namespace dusker::analysis
