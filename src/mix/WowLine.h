#pragma once
// A pair of power-of-two delay lines read behind the write position with Catmull-Rom
// (or, for very short delays, linear) interpolation; the pitch wobble of age and tape.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class WowLine
{
public:
    // Sizes the line to the smallest power of two of at least max(ceil(rate x longest) + 8, 16).
    void prepare (double sampleRate, double longestSeconds);
    void clear();
    bool isPrepared() const noexcept { return length > 0; }

    // Writes the input at the write position and returns the value delaySamples behind it
    // (the input itself when the delay is 0).
    float process (int channel, float input, double delaySamples) noexcept;
    void advance() noexcept { write = (write + 1) & mask; }
    // Writes n inputs from the write position on (as n process calls with no delay would) and
    // moves past them.
    void writeRun (const juce::AudioBuffer<float>& input, int channels, int n) noexcept;

private:
    juce::AudioBuffer<float> lines;
    int length = 0;
    int mask = 0;
    int write = 0;
};
} // namespace dusker
