#include "LoopFixtures.h"
#include "analysis/StrikenetModel.h"
#include "core/platform/SharedLibrary.h"
#include "SyntheticAudio.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker::test
{
RenderedLoop renderLoop (const LoopSpec& spec)
{
    RenderedLoop loop;
    const double step = 15.0 / spec.bpm;
    const double seconds = spec.leadIn + spec.bars * 16 * step;
    auto mono = silence (spec.rate, seconds);
    unsigned seed = 1;
    for (int s = 0; s < spec.bars * 16; ++s)
    {
        const double swingShift = (s % 2 == 1) ? (spec.swing - 50.0) / 50.0 * step : 0.0;
        const double at = spec.leadIn + s * step + swingShift;
        const int inBar = s % 16;
        if (inBar == 0 || inBar == 8 || inBar == 10)
        {
            addDecayingSine (mono, spec.rate, at, 55.0, 0.09, 0.9f);
            loop.kicks.push_back (at);
        }
        if (inBar == 4 || inBar == 12)
        {
            addNoiseBurst (mono, spec.rate, at, 0.06, 0.5f, seed++, true);
            addDecayingSine (mono, spec.rate, at, 190.0, 0.05, 0.5f);
            loop.snares.push_back (at);
        }
        if (spec.eighthHats && inBar % 2 == 1)
            continue;
        addNoiseBurst (mono, spec.rate, at, 0.012, inBar % 2 == 0 ? 0.35f : 0.25f, seed++);
        loop.hats.push_back (at);
    }
    loop.audio = toBuffer (mono, spec.channels);
    return loop;
}

juce::AudioBuffer<float> toBuffer (const std::vector<float>& mono, int channels)
{
    juce::AudioBuffer<float> b (channels, (int) mono.size());
    for (int c = 0; c < channels; ++c)
        b.copyFrom (c, 0, mono.data(), (int) mono.size());
    return b;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

std::unique_ptr<analysis::StrikenetModel> committedModel()
{
    const auto source = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
    if (! source.getChildFile ("third_party/onnxruntime/include/onnxruntime_c_api.h").existsAsFile()
        || ! juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                 .getSiblingFile (platform::inferenceRuntimeFileName().c_str()).existsAsFile())
        return {};
    auto model = std::make_unique<analysis::StrikenetModel>();
    if (! analysis::loadStrikenet (*model, source.getChildFile ("resources/models/strikenet.onnx")))
        return {};
    return model;
}
} // namespace dusker::test
