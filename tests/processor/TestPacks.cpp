/*
 * Makes short decaying tones and stores them as a 16-bit WAV file or as a pack with a single kit.
 * Both writers get their audio from testSine, so the peak passed in sets the level of the first
 * sample.
 */
#include "TestPacks.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace dusker::testsupport
{
namespace
{
juce::AudioBuffer<float> testSine (float peak, float hz = 0.0f)
{
    // Radians per sample at a rate of 44100: hz = 441 gives about 0.063.
    const float step = hz > 0.0f ? juce::MathConstants<float>::twoPi * hz / 44100.0f : 0.07f;
    // A decaying sine whose first sample is the peak (exact at 16 bits for the levels used).
    juce::AudioBuffer<float> audio (1, 4410);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, peak * std::exp (-(float) i / 800.0f) * std::cos ((float) i * step));
    return audio;
}
} // namespace

bool writeTestWav (const juce::File& file, float peak)
{
    file.getParentDirectory().createDirectory();
    // An output stream on an existing file starts at its end, so an old file has to go first or
    // the new data would follow it.
    file.deleteFile();
    const auto audio = testSine (peak);
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer owns the stream from here on. Releasing it before the null check would leak it
    // when no writer is made.
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::File writeTestPack (const juce::File& folder, const juce::String& packId, std::initializer_list<TestSound> sounds)
{
    PackWriter writer (packId, packId.toUpperCase());
    PackKit kit;
    kit.id = "k1";
    kit.name = "TEST KIT";
    for (const auto& s : sounds)
    {
        writer.addSample (s.id, s.role, s.name, testSine (s.peak, s.hz), 44100.0, 16);
        // Later sounds of a role are stored in the pack but stay out of the kit: kicks a and b, in
        // that order, leave kick mapped to a.
        if (! kit.samplesByRole.containsKey (s.role))
            kit.samplesByRole.set (s.role, s.id);
    }
    writer.addKit (kit);
    const auto file = folder.getChildFile (packId + ".pack");
    folder.createDirectory();
    return writer.writeTo (file) ? file : juce::File();
}
} // namespace dusker::testsupport
