#pragma once
// Shape figures of a one-shot sound (attack, decay, transient, brightness, peakiness, punch)
// and its tone profile for finding sounds that feel alike. Pure functions of the audio.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
struct SampleData;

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

// Too short, channel-less or silent audio gives an all-zero profile with `valid` false.
ToneProfile toneProfile (const SampleData& sample);
} // namespace analysis
} // namespace dusker
