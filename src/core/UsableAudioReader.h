#pragma once
// The sanity check every audio reader passes before anything is decoded from it or sized by
// its header: a sane channel count, sample width and rate, never a zero-width WAV or AIFF
// frame, and no more frames than the file's bytes can hold.
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker
{
constexpr double minAudioRate = 1000.0;
constexpr double maxAudioRate = 768000.0;

bool isUsableAudioReader (const juce::AudioFormatReader* reader);
} // namespace dusker
