#include "library/SampleDecoding.h"
#include "core/FiniteSamples.h"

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
    // A float file holding NaN or infinity is as unreadable as a broken one: it would wedge
    // every filter and meter it reached.
    if (! allFinite (sound->buffer, channels, length))
        return {};
    return sound;
}
} // namespace dusker
