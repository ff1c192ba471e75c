#pragma once
// Built sounds as plain audio: what one render of a sound needs, the finishing of a rendered
// signal (tail, fade, mono fold, peak), and the take and sound files around it.
#include "core/Lane.h"
#include "core/PadReverbSettings.h"
#include "core/SampleData.h"
#include <array>
#include <functional>
#include <memory>

namespace dusker::kit
{
using Sample = std::shared_ptr<SampleData>;

struct RenderInput
{
    Lane lane;
    std::array<Sample, 3> layers;
    double sampleRate = 48000.0;
    PadReverbSettings reverb;
    double maxSeconds = 12.0;
    float peakTarget = 0.891f;  // 0 or less keeps the rendered level
    bool asIs = false;
};

// Renders one hit of a built sound; the render core lives above this layer, so the owner
// of the kit builder hands its renderer in. Must be safe to call on any thread.
using SoundRenderer = std::function<Sample (const RenderInput&)>;

// As-is renders need no engine: layer A as it is, normalised when the lane asks for it.
// Empty when layer A holds nothing.
Sample renderAsIs (const RenderInput& input);

Sample finishRender (const float* left, const float* right, int count, double sampleRate, float peakTarget);

Sample readAudioFile (const juce::File& file);
// Through a temporary sibling renamed over the target; a failure leaves no partial file.
bool writeWav (const SampleData& sample, const juce::File& file, int bitsPerSample, const juce::String& artist);
void applyGain (SampleData& sample, float gain);
void truncate (SampleData& sample, double seconds);

float gainForPeak (float peak) noexcept;
float peakBetween (const juce::AudioBuffer<float>& buffer, float from, float to) noexcept;
} // namespace dusker::kit
