#pragma once
// A lane's meters in one pass over the rendered block: the block's peak and the level history
// windows, both channels at once, instead of a magnitude scan per channel and window.
#include "processor/engine/EngineOutputs.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker::lanemeters
{
// Measures the first n samples of the buffer's first two channels (a clear buffer counts as
// silence). position is where the block starts in the current window of window samples;
// running carries the window's peak so far and every window the block completes is pushed to
// history. Returns the block's peak.
float measureBlock (const juce::AudioBuffer<float>& buffer, int n, int position, int window, float& running,
                    LaneHistory& history) noexcept;

// measureBlock's windows over a block a caller passes through itself: peakOf (from, count)
// works through each run of the block that stays in one window and returns its peak.
template <typename PeakOf>
float measureRuns (int n, int position, int window, float& running, LaneHistory& history, PeakOf&& peakOf) noexcept
{
    float blockPeak = 0.0f;
    for (int i = 0; i < n;)
    {
        const int take = n - i < window - position ? n - i : window - position;
        const float peak = peakOf (i, take);
        running = running < peak ? peak : running;
        blockPeak = blockPeak < peak ? peak : blockPeak;
        position += take;
        i += take;
        if (position >= window)
        {
            history.push (running);
            running = 0.0f;
            position = 0;
        }
    }
    return blockPeak;
}
} // namespace dusker::lanemeters
