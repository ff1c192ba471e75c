#pragma once
// The one writer of every audio file the program makes: 24-bit PCM WAV, with an "acid" loop
// chunk (tempo, beats, 4/4) when tempo and beats are known, so hosts place the loop at once.
// The file is written beside the target under a temporary name and then renamed over it.
#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>

namespace dusker
{
// True when every sample was written and the file now holds them. A cancel hook answering
// true (polled before each block of 32768 samples) stops with false and leaves the old file.
bool writeWav (const juce::AudioBuffer<float>& buffer, double sampleRate, const juce::File& file, double bpm,
               int beats, const std::function<bool()>* cancel);

// The metadata JUCE's WAV writer takes for the loop chunk; none without tempo and beats.
juce::StringPairArray wavLoopMetadata (double bpm, int beats);

// "stem_" + position (from 1, at least two digits) + "_" + the name lower-cased, spaces as
// "_", made a legal file name + ".wav".
juce::String stemFileName (int position, const juce::String& stemName);
} // namespace dusker
