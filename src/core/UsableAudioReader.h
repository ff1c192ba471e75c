#pragma once
// The sanity check every audio reader passes before anything is decoded from it: a sane
// channel count and sample width, and never a zero-width WAV or AIFF frame.
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker
{
bool isUsableAudioReader (const juce::AudioFormatReader* reader);
} // namespace dusker
