#include "core/AudioFileOpening.h"

namespace dusker
{
std::unique_ptr<juce::AudioFormatReader> openAudioFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    if (std::unique_ptr<juce::AudioFormatReader> byName { formats.createReaderFor (file) })
        return byName;
    if (! file.existsAsFile())
        return {};
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file.createInputStream()));
}
} // namespace dusker
