#pragma once
// Shape figures of a one-shot sound and its tone profile for finding sounds that feel alike.
// Pure functions of the audio.
#include "core/SampleData.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{

struct ToneProfile
{
    float low = 0.0f;
    float mid = 0.0f;
    float high = 0.0f;
    float brightness = 0.0f;
    float length = 0.0f;
    float attack = 0.0f;
    float decay = 0.0f;
    float peakiness = 0.0f;
    bool valid = false;
};

namespace analysis
{
// Too short, channel-less or silent audio gives the default block with `analysed` false.
OneShotAnalysis analyseOneShot (const juce::AudioBuffer<float>& buffer, double sampleRate);
// Recomputes the sample's analysis block; call once the audio is complete.
void analyseSample (SampleData& sample);

// Too short, channel-less or silent audio gives an all-zero profile with `valid` false.
ToneProfile toneProfile (const SampleData& sample);
} // namespace analysis
} // namespace dusker
