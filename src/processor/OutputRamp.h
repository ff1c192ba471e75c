#pragma once
// The gain of the whole output, ramping over 25 ms to silence while the editor (or the kit
// builder) asks for it and back to unity afterwards. Skipped entirely while it rests at 1.
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace dusker
{
class OutputRamp
{
public:
    // Value and target 1, no ramp running; sizes the gain memory for blocks of up to `block`.
    void prepare (double sampleRate, int block);

    // Audio thread: moves towards silence (or unity) and scales the first n samples of every
    // channel; the block's gains are kept for the lane buses, which are filled later.
    void apply (juce::AudioBuffer<float>& buffer, int n, bool fadeOut) noexcept;
    // Scales a buffer filled after apply with the same block's gains.
    void applyAgain (juce::AudioBuffer<float>& buffer, int channel, int n) const noexcept;

    bool silent() const noexcept { return ramp.getCurrentValue() <= 0.00001f; }
    float value() const noexcept { return ramp.getCurrentValue(); }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp { 1.0f };
    std::vector<float> gains;
    bool scaled = false; // the last apply changed the block
};
} // namespace dusker
