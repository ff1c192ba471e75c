/*
 * Renders drum loops whose hit times are known, writes them to disk, and scores found onsets
 * against those times. A LoopSpec goes into renderLoop, where one time value both places a sound
 * and enters the hit list, so the truth cannot drift from the audio. onsetFMeasure and cutOnsets
 * bring found times or a finished reading into a form a test can compare, while committedModel and
 * readPaths let one test body run with or without the model. No state is kept between calls.
 */
#include "LoopFixtures.h"
#include "analysis/AnalysisResult.h"
#include "analysis/LoopChopper.h"
#include "analysis/StrikenetModel.h"
#include "core/platform/SharedLibrary.h"
#include "SyntheticAudio.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <iostream>
#include <cmath>

namespace dusker::test
{
RenderedLoop renderLoop (const LoopSpec& spec)
{
    RenderedLoop loop;
    // A 16th lasts 60 / bpm / 4 seconds: 0.125 s at 120 BPM, so two bars of 16 steps take 4 s.
    const double step = 15.0 / spec.bpm;
    const double seconds = spec.leadIn + spec.bars * 16 * step;
    auto mono = silence (spec.rate, seconds);
    unsigned seed = 1;
    for (int s = 0; s < spec.bars * 16; ++s)
    {
        // Swing delays odd steps only. At 120 BPM a swing of 60 gives (60 - 50) / 50 * 0.125 =
        // 0.025 s.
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
            // The seed moves on with each burst and restarts at 1 in each call, so equal specs ask
            // for equal noise.
            addNoiseBurst (mono, spec.rate, at, 0.06, 0.5f, seed++, true);
            addDecayingSine (mono, spec.rate, at, 190.0, 0.05, 0.5f);
            loop.snares.push_back (at);
        }
        // Kicks and snares sit on even steps, so skipping here drops nothing but the odd-step
        // hats.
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
    // A JUCE file output stream starts at the end of an existing file, so without this an old take
    // would stay in front of the new one.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
    if (writer == nullptr)
        return false;
    // A writer that was made owns the stream, so it is released here to avoid a double delete; on
    // the failed path above the unique_ptr still frees it.
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

namespace
{
std::vector<double> merged (std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    std::vector<double> out;
    // Each time is measured from the last one kept, not the last one seen: 0, 0.02 and 0.04 s give
    // 0 and 0.04.
    for (auto t : times)
        if (out.empty() || t - out.back() > 0.03)
            out.push_back (t);
    return out;
}
} // namespace

double onsetFMeasure (const std::vector<double>& foundTimes, const std::vector<double>& truthTimes, double tolerance)
{
    const auto found = merged (foundTimes), truth = merged (truthTimes);
    std::vector<bool> used (found.size(), false);
    int matched = 0;
    for (auto t : truth)
    {
        int best = -1;
        double bestDistance = tolerance;
        // Picks the nearest onset not yet taken; a distance equal to the tolerance still counts.
        for (size_t i = 0; i < found.size(); ++i)
            if (! used[i] && std::abs (found[i] - t) <= bestDistance)
            {
                best = (int) i;
                bestDistance = std::abs (found[i] - t);
            }
        if (best >= 0)
        {
            used[(size_t) best] = true;
            ++matched;
        }
    }
    // An empty list scores 0 instead of dividing by zero. Five found with four matching four
    // truths gives precision 0.8, recall 1 and F about 0.89.
    const double precision = found.empty() ? 0.0 : (double) matched / (double) found.size();
    const double recall = truth.empty() ? 0.0 : (double) matched / (double) truth.size();
    return precision + recall > 0.0 ? 2.0 * precision * recall / (precision + recall) : 0.0;
}

std::vector<double> cutOnsets (const analysis::AnalysisResult& r, const juce::AudioBuffer<float>& audio, double rate)
{
    const auto mono = chop::monoReference (audio);
    std::vector<double> out;
    for (size_t b = 0; b < r.grooves.size(); ++b)
        for (int k = 0; k < roleCount; ++k)
            for (int s = 0; s < 16; ++s)
                for (const auto& h : r.grooves[b].patterns[(size_t) k][(size_t) s])
                {
                    const auto at = (int) std::llrint (r.hitSeconds ((int) b, s, h.t) * rate);
                    out.push_back (chop::refineOnset (mono.data(), (int) mono.size(), at, rate) / rate);
                }
    std::sort (out.begin(), out.end());
    // Relies on the sort above: unique compares neighbours, and an unsorted pair could give a
    // negative difference that passes as a duplicate.
    out.erase (std::unique (out.begin(), out.end(), [] (double a, double b) { return b - a < 0.001; }), out.end());
    return out;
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

std::vector<analysis::StrikenetModel*> readPaths (const std::unique_ptr<analysis::StrikenetModel>& model)
{
    if (model == nullptr)
    {
        std::cout << "the onset model path needs TOLVA_SOURCE_DIR and the runtime beside the test program\n";
        return { nullptr };
    }
    // The raw pointer is borrowed from the caller's unique_ptr, which must outlive this list.
    return { nullptr, model.get() };
}
} // namespace dusker::test
