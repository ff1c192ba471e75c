#pragma once
// A parameter the window reads every frame, found once: a look-up by name walks the parameter
// state's table of names each time. Reads as finiteParameterValue does: the live value, or the
// parameter's default while the live value is not a finite number.
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

namespace dusker
{
class HeldParameter
{
public:
    HeldParameter (const juce::AudioProcessorValueTreeState& parameters, const char* id);

    // 0 for an id the state does not hold.
    float value() const noexcept;
    // The live value as it stands, not finite or not (0 for an id the state does not hold).
    float live() const noexcept { return raw != nullptr ? raw->load() : 0.0f; }

private:
    const std::atomic<float>* raw;
    const juce::RangedAudioParameter* parameter;
};
} // namespace dusker
