#pragma once
// One decoded sound: one or two channels of float audio with its rate, display name and
// analysis block. Always held through a shared pointer and read-only once handed out.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
// Shape figures of a one-shot sound (attack, decay, transient, brightness, peakiness, punch).
struct OneShotAnalysis
{
    bool analysed = false;
    float attackMs = 1.0f;
    float decayMs = 120.0f;
    float transientMs = 8.0f;
    float brightness = 0.25f;
    float peakiness = 0.6f;
    float punch = 0.25f;
};

struct SampleData
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    juce::String name;
    OneShotAnalysis analysis;  // filled by analysis::analyseSample once the audio is complete
};
} // namespace dusker
