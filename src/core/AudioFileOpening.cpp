#include "core/AudioFileOpening.h"
#include "core/WavFormatCheck.h"

#include <algorithm>

namespace dusker
{
std::unique_ptr<juce::AudioFormatReader> openAudioFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    // Whatever its name, a file holding a WAV may reach the framework's WAV reader.
    if (! wavFormatIsSafe (file))
        return {};
    if (std::unique_ptr<juce::AudioFormatReader> byName { formats.createReaderFor (file) })
        return byName;
    if (! file.existsAsFile())
        return {};
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file.createInputStream()));
}

double headerSeconds (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = openAudioFile (formats, file);
    return reader == nullptr ? -1.0 : (double) reader->lengthInSamples / std::max (1.0, reader->sampleRate);
}
} // namespace dusker
