#pragma once
// A lane's last passes over its finished block in one: it is recorded into the lane's nudge
// line (when no nudge moves it), measured for the lane meters and added into the mix. The
// separate passes read the block three times; this reads it once, with the same values.
#include "processor/engine/EngineOutputs.h"
#include "processor/engine/LaneDelayLine.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker::lanepasson
{
struct Meters
{
    int position, window;
    float& running;
    LaneHistory& history;
};

// Whether passOn can stand for nudgeDelay, measureBlock and the add for this block: a lane
// block holding sound that the nudge passes unchanged, into a stereo mix.
bool fits (const juce::AudioBuffer<float>& lane, const juce::AudioBuffer<float>& mix, LaneDelayLine& delay,
           float nudgeMs) noexcept;

// The first n samples of the lane's two channels go into the nudge line and are added into the
// mix's two channels (as the buffer's own add does it: a clear mix takes the left as a copy,
// the right added to its zeros); returns the block's peak, the meters' windows moving as measureBlock moves
// them.
float passOn (const juce::AudioBuffer<float>& lane, juce::AudioBuffer<float>& mix, LaneDelayLine& delay, int n,
              Meters meters) noexcept;
} // namespace dusker::lanepasson
