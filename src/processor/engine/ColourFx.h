#pragma once
// The colour stage of a finished mix: tape (wow, flutter, hiss), sampler (sample-rate and
// bit reduction) or vinyl (wow, noise, crackle) character, each with drive and a darkening
// low-pass. The processor has one on its main output; every offline render makes its own.
#include "mix/NoiseSource.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>

namespace dusker
{
namespace colourkind
{
constexpr int none = 0, tape = 1, sp = 2, vinyl = 3;
} // namespace colourkind

class ColourFx
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    // Colours the buffer's first two channels in place by kind and amount (0..1). The gain
    // pair scales hiss and crackle across the block so they stop with the music.
    void process (juce::AudioBuffer<float>& buffer, int kind, float amount, NoiseRamp gains) noexcept;

private:
    double rate = 0.0;
    bool prepared = false;
    juce::AudioBuffer<float> lines;
    int lineLength = 0, writePosition = 0;
    double wowPhase = 0.0, flutterPhase = 0.0;
    double holdAccumulator = 1.0;
    float held[2] {};
    float crackle = 0.0f;
    float lowPass[2][2] {};
    std::uint32_t random = 0x9e3779b9u;
};
} // namespace dusker
