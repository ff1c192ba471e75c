#include "export/WavWriter.h"
#include "core/OutsideNames.h"
#include "core/FileReplace.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker
{
namespace
{
constexpr int blockSamples = 32768;

bool writeInto (FileReplacement& replacement, const juce::AudioBuffer<float>& buffer, double sampleRate, double bpm,
                int beats, const std::function<bool()>* cancel)
{
    auto stream = replacement.createStream();
    if (stream == nullptr)
        return false;

    juce::StringPairArray metadata;
    if (bpm > 0.0 && beats > 0)
    {
        metadata.set ("acid tempo", juce::String (bpm, 8));
        metadata.set ("acid beats", juce::String (beats));
        metadata.set ("acid numerator", "4");
        metadata.set ("acid denominator", "4");
        metadata.set ("acid one shot", "0");
        // JUCE writes a "smpl" chunk beside any metadata, sized for one loop though it holds none:
        // its sampler data field names those 24 spare bytes, so readers find the chunk whole.
        metadata.set ("SamplerData", "24");
    }
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, metadata, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    for (int start = 0; start < buffer.getNumSamples(); start += blockSamples)
    {
        if (cancel != nullptr && *cancel && (*cancel)())
            return false;
        const int n = std::min (blockSamples, buffer.getNumSamples() - start);
        if (! writer->writeFromAudioSampleBuffer (buffer, start, n))
            return false;
    }
    writer.reset(); // completes the header
    return true;
}
} // namespace

bool writeWav (const juce::AudioBuffer<float>& buffer, double sampleRate, const juce::File& file, double bpm,
               int beats, const std::function<bool()>* cancel)
{
    if (buffer.getNumSamples() <= 0 || buffer.getNumChannels() <= 0 || sampleRate <= 0.0)
        return false;
    if (! makeFolder (file.getParentDirectory()))
        return false;
    // Written whole beside the target, then renamed over it: an old file is replaced, never
    // appended to, and a failure keeps it.
    FileReplacement replacement (file);
    return writeInto (replacement, buffer, sampleRate, bpm, beats, cancel) && replacement.commit();
}

juce::String stemFileName (int position, const juce::String& stemName)
{
    const auto name = outside::plainFileName (stemName.toLowerCase().replaceCharacter (' ', '_'));
    return "stem_" + juce::String (position).paddedLeft ('0', 2) + "_" + name + ".wav";
}
} // namespace dusker
