#pragma once
// A lane's nudge: delays the lane by 0..100 ms, crossfading over 5 ms whenever the delay
// changes so that a moved nudge never clicks. One per lane buffer of the engine. The line lies
// on fresh zeroed pages, so a lane that has not sounded yet holds none of it in memory.
#include "core/platform/ZeroedPages.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class LaneDelayLine
{
public:
    static constexpr float maxNudgeMs = 100.0f;

    // Room for 100 ms at the rate, cleared.
    void prepare (double sampleRate);
    void clear() noexcept;
    // Delays the first numSamples of the buffer's (at most two) channels in place. A clear
    // buffer stays clear while the line holds only silence, or when it passes unnudged.
    void nudgeDelay (juce::AudioBuffer<float>& buffer, int numSamples, float nudgeMs) noexcept;

    // Whether a block that holds sound passes this nudge unchanged (no delay, no crossfade):
    // the caller may then record it into the line itself, in the same pass as its own work,
    // instead of calling nudgeDelay: it writes block sample i to channel[c][(position + i) %
    // length()] and then calls recorded with the block's length and its last sounding sample.
    bool passesUnchanged (float nudgeMs) noexcept;
    struct Recording
    {
        float* channel[2];
        int position;
    };
    Recording recording() noexcept;
    void recorded (int n, int lastSound) noexcept;
    // The index of the last sample that is not zero (either sign), or -1.
    static int lastSoundIn (const float* x, int n) noexcept;

    int currentDelay() const noexcept { return current; }
    int length() const noexcept { return capacity; }
    int crossfadeLength() const noexcept { return fadeLength; }

private:
    int delayFor (float nudgeMs) const noexcept;
    // Records the block (null: a clear one) and leaves it as it is.
    void passThrough (const float* const* io, int channels, int n) noexcept;

    platform::ZeroedPages linePages;
    float* line[2] = { nullptr, nullptr }; // capacity samples each
    bool held = false;                     // whether the line may hold anything but +0
    int capacity = 0, fadeLength = 1;
    int writePosition = 0;
    int current = -1, next = -1, countdown = 0;
    int silentSamples = 0; // zeros written since the last sound
    double rate = 44100.0;
};
} // namespace dusker
