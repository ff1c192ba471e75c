#pragma once
// Opening a sound file by what it holds rather than by its name: downloaded kits often carry
// one format under another's extension (AIFF data in a ".wav" file).
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace dusker
{
// The reader of the format named by the extension when it opens the file, else of the first
// registered format that recognises its content; none when no format does, or when it holds a
// WAV header the framework's reader cannot take safely.
std::unique_ptr<juce::AudioFormatReader> openAudioFile (juce::AudioFormatManager& formats, const juce::File& file);
// The file's length in seconds as its header says (the rate taken as at least 1); -1 when no
// reader opens it. Tells a sound refused for its length from one that cannot be read.
double headerSeconds (const juce::File& file);
} // namespace dusker
