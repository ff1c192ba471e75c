#pragma once
// One decoded sound: one or two channels of float audio with its rate, display name and
// analysis block. Always held through a shared pointer and read-only once handed out.
#include "analysis/OneShotAnalysis.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
struct SampleData
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    juce::String name;
    OneShotAnalysis analysis;

    // Recomputes the analysis block; call once the audio is complete.
    void analyse();
};
} // namespace dusker
