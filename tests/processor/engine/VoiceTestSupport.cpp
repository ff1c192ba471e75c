/*
 * Builds mono test sounds from a function of the sample index and renders one voice into a buffer
 * of its own, returning the first channel.
 */
#include "VoiceTestSupport.h"

namespace dusker::test
{
std::shared_ptr<SampleData> makeSound (int length, double rate, const std::function<float (int)>& value)
{
    auto sound = std::make_shared<SampleData>();
    sound->sampleRate = rate;
    sound->buffer.setSize (1, length);
    for (int i = 0; i < length; ++i)
        sound->buffer.setSample (0, i, value (i));
    return sound;
}

std::shared_ptr<SampleData> rampSound (int length, double rate)
{
    return makeSound (length, rate, [] (int i) { return (float) i / 1000.0f; });
}

std::shared_ptr<SampleData> constantSound (int length, float value, double rate)
{
    return makeSound (length, rate, [value] (int) { return value; });
}

std::vector<float> renderAlone (Voice& voice, int samples, int channels)
{
    // Clearing matters because the tests expect exact zeros wherever the voice adds nothing, as
    // before a delayed start or after its end.
    juce::AudioBuffer<float> out (channels, samples);
    out.clear();
    voice.render (out, 0, samples);
    return { out.getReadPointer (0), out.getReadPointer (0) + samples };
}
} // namespace dusker::test
