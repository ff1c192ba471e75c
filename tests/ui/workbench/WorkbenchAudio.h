#pragma once
// A short decaying tone written as a 16-bit WAV, the file a producer drops on the workbench.
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker::test
{
inline juce::File writeHit (const juce::File& file, float hz = 80.0f, float decayFrames = 2000.0f, int frames = 8820,
                           double rate = 44100.0)
{
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> b (1, frames);
    for (int i = 0; i < frames; ++i)
        b.setSample (0, i, 0.8f * std::sin ((float) i * hz * 6.2831853f / (float) rate) * std::exp (-(float) i / decayFrames));
    juce::WavAudioFormat wav;
    auto out = file.createOutputStream();
    if (out == nullptr)
        return {};
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (out.get(), rate, 1, 16, {}, 0));
    if (w == nullptr)
        return {};
    out.release();
    w->writeFromAudioSampleBuffer (b, 0, frames);
    return file;
}
} // namespace dusker::test
