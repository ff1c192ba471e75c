#include "library/SampleDecoding.h"

namespace dusker
{
std::shared_ptr<SampleData> readWholeSound (juce::AudioFormatReader& reader, const juce::String& name)
{
    auto sound = std::make_shared<SampleData>();
    sound->sampleRate = reader.sampleRate;
    sound->name = name;
    const int channels = (int) std::min (reader.numChannels, 2u);
    const int length = (int) reader.lengthInSamples;
    sound->buffer.setSize (channels, length);
    if (! reader.read (&sound->buffer, 0, length, 0, true, reader.numChannels > 1))
        return {};
    return sound;
}
} // namespace dusker
