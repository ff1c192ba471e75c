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
} // namespace dusker::lanemeters
