#pragma once
// Reading a whole audio reader into a new decoded sound: at most the first two channels,
// mono staying mono. The caller checks the reader's limits first and analyses the sound.
#include "core/SampleData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace dusker
{
// None when the reader fails to deliver its samples or one of them is not a finite number.
std::shared_ptr<SampleData> readWholeSound (juce::AudioFormatReader& reader, const juce::String& name);
} // namespace dusker
