#pragma once
// The factory kit's sounds, synthesised from fixed recipes and seeds so that every build
// makes the same audio (no recorded material, nothing of unknown licence).
#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace dusker::factory
{
struct FactorySound
{
    juce::String id;
    juce::String role; // a lane role id
    juce::String name;
    juce::String kind; // a sound kind id
    juce::AudioBuffer<float> audio;
};

constexpr double sampleRate = 44100.0;

std::vector<FactorySound> makeFactorySounds();
} // namespace dusker::factory
