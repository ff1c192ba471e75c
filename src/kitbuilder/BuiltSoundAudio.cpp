/*
 * Turns rendered or loaded audio into samples and writes samples out as WAV. A rendered stereo
 * signal passes through finishRender, which cuts the tail, folds near-mono to one channel, fades
 * the end and only then sets the peak; an as-is render copies its layer instead and at most
 * normalises it. Files are read under limits on length and memory. Silence, empty input and failed
 * reads give an empty Sample, so callers must test for null.
 */
#include "kitbuilder/BuiltSoundAudio.h"
#include "analysis/OneShotAnalysis.h"
#include "core/AudioFileOpening.h"
#include "core/UsableAudioReader.h"
#include <cmath>
#include <juce_audio_formats/juce_audio_formats.h>
#include "core/FileReplace.h"

namespace dusker::kit
{
namespace
{
// A linear ramp over the last frames that starts at full level and stops one step short of zero: a
// fade of 4 multiplies by 1, 0.75, 0.5 and 0.25. The fade must not be longer than the buffer, or
// the index goes below zero; callers clamp it.
void fadeOut (juce::AudioBuffer<float>& buffer, int frames, int fade)
{
    if (fade <= 0)
        return;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* d = buffer.getWritePointer (c);
        for (int i = 0; i < fade; ++i)
            d[frames - fade + i] *= 1.0f - (float) i / (float) fade;
    }
}

juce::AudioFormatManager& basicFormats()
{
    // One manager per thread needs no lock, and the count check registers the formats only on a
    // thread's first call.
    thread_local juce::AudioFormatManager formats;
    if (formats.getNumKnownFormats() == 0)
        formats.registerBasicFormats();
    return formats;
}
} // namespace

float gainForPeak (float peak) noexcept
{
    if (! std::isfinite (peak) || peak < 0.00001f)
        return 1.0f;
    return std::min (100.0f, 1.0f / peak);
}

float peakBetween (const juce::AudioBuffer<float>& buffer, float from, float to) noexcept
{
    const int n = buffer.getNumSamples();
    if (n <= 0 || buffer.hasBeenCleared())
        return 0.0f;
    // The range is given as fractions of the length and widened to whole samples: 0.25 to 0.75 of
    // 10 samples reads samples 2 to 7. The end is clamped to the start, so a reversed range is
    // empty and gives 0.
    const int start = juce::jlimit (0, n, (int) std::floor ((double) from * n));
    const int end = juce::jlimit (start, n, (int) std::ceil ((double) to * n));
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        if (end > start)
            peak = std::max (peak, buffer.getMagnitude (c, start, end - start));
    return peak;
}

void applyGain (SampleData& sample, float gain)
{
    if (! sample.buffer.hasBeenCleared())
        sample.buffer.applyGain (gain);
}

void truncate (SampleData& sample, double seconds)
{
    const double wanted = std::floor (seconds * sample.sampleRate);
    // Written as a negation so that NaN is refused too. The upper bound keeps the cast to int in
    // range, and a length at or past the sample's end leaves it whole.
    if (! (wanted > 0.0) || wanted > 2147483647.0 || wanted >= sample.buffer.getNumSamples())
        return;
    const int n = (int) wanted;
    juce::AudioBuffer<float> cut (sample.buffer.getNumChannels(), n);
    // The new buffer's memory starts uninitialised, so a silent source has to be written out as
    // zeros.
    for (int c = 0; c < cut.getNumChannels(); ++c)
        if (sample.buffer.hasBeenCleared())
            juce::FloatVectorOperations::clear (cut.getWritePointer (c), n);
        else
            cut.copyFrom (c, 0, sample.buffer, c, 0, n);
    // The cut may fall in mid-wave and click, so its last 5 ms are faded: 240 frames at 48000 Hz,
    // or the whole cut when it is shorter.
    fadeOut (cut, n, std::min (n, (int) std::llround (0.005 * sample.sampleRate)));
    sample.buffer = std::move (cut);
}

Sample renderAsIs (const RenderInput& input)
{
    const auto& a = input.layers[0];
    if (a == nullptr || a->buffer.getNumSamples() <= 0)
        return {};
    auto copy = std::make_shared<SampleData>();
    copy->sampleRate = a->sampleRate;
    copy->name = a->name;
    // The layer is shared with its other holders, so the gain and the analysis work on a copy.
    copy->buffer.makeCopyOf (a->buffer);
    if (input.lane.norm[0])
        applyGain (*copy, gainForPeak (peakBetween (copy->buffer, 0.0f, 1.0f)));
    // Runs after the gain, so that the analysis describes the level that is returned.
    analysis::analyseSample (*copy);
    return copy;
}

Sample finishRender (const float* left, const float* right, int n, double rate, float target)
{
    if (n <= 0)
        return {};
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
    if (peak < 0.000001f)
        return {};

    // About 0.00025 of the peak, 72 dB below it. Being relative, it cuts quiet and loud renders at
    // the same point of their decay.
    const float threshold = std::pow (10.0f, -3.6f) * peak;
    int last = 0;
    for (int i = n; --i >= 0;)
        if (std::abs (left[i]) > threshold || std::abs (right[i]) > threshold)
        {
            last = i;
            break;
        }
    // Keeps 10 ms past the last frame above the threshold: at 48000 Hz a last frame of 9600 gives
    // 10081 frames, unless the render ends sooner.
    const int count = std::min (n, last + (int) (0.01 * rate) + 1);

    double mid = 0.0, side = 0.0;
    for (int i = 0; i < count; ++i)
    {
        // Half sum and half difference: equal channels leave no side energy, while a signal on one
        // side only has as much side as mid and stays stereo. The fold needs the side to be 60 dB
        // below the mid.
        const double m = ((double) left[i] + right[i]) * 0.5, s = ((double) right[i] - left[i]) * 0.5;
        mid += m * m;
        side += s * s;
    }
    const bool mono = side <= 1.0e-6 * mid;

    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = rate;
    sample->buffer.setSize (mono ? 1 : 2, count);
    if (mono)
    {
        auto* d = sample->buffer.getWritePointer (0);
        for (int i = 0; i < count; ++i)
            d[i] = (left[i] + right[i]) * 0.5f;
    }
    else
    {
        sample->buffer.copyFrom (0, 0, left, count);
        sample->buffer.copyFrom (1, 0, right, count);
    }
    // At most half the length, so a very short hit keeps its attack: 100 frames fade over 50, not
    // 240.
    fadeOut (sample->buffer, count, std::min ((int) (0.005 * rate), count / 2));

    // Measured again because the fold and the fade can both lower the peak. A target of 0.891 over
    // a peak of 0.5 gives a gain of 1.782.
    const float p = peakBetween (sample->buffer, 0.0f, 1.0f);
    if (target > 0.0f && p > 0.000001f)
        sample->buffer.applyGain (target / p);
    sample->analysis = analysis::analyseOneShot (sample->buffer, rate);
    return sample;
}

Sample readAudioFile (const juce::File& file)
{
    const auto reader = openAudioFile (basicFormats(), file);
    // The header is checked against the file before it sizes anything.
    if (! isUsableAudioReader (reader.get()) || reader->lengthInSamples <= 0)
        return {};
    const double rate = reader->sampleRate;
    if (! std::isfinite (rate) || rate <= 0.0)
        return {};
    // Longer files are not refused; their first 120 seconds are taken.
    const auto frames = std::min (reader->lengthInSamples, (juce::int64) (rate * 120.0));
    const int channels = (int) reader->numChannels;
    const int bits = (int) reader->bitsPerSample;
    const bool pcmContainer = reader->getFormatName().startsWith ("WAV") || reader->getFormatName().startsWith ("AIFF");
    const int kept = std::min (channels, 2);
    // The last test caps the buffer at 536870912 bytes with four bytes per float, which is
    // 67108864 frames in stereo and twice that in mono. It counts the kept channels, at most two,
    // not those in the file.
    if (channels <= 0 || channels > 256 || bits > 64 || (pcmContainer && channels * bits < 8) || frames < 1
        || frames > 2147483647 || frames > 536870912 / (4 * kept))
        return {};

    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = rate;
    sample->name = file.getFileNameWithoutExtension();
    sample->buffer.setSize (kept, (int) frames);
    if (! reader->read (&sample->buffer, 0, (int) frames, 0, true, kept == 2))
        return {};
    analysis::analyseSample (*sample);
    return sample;
}

bool writeWav (const SampleData& sample, const juce::File& file, int bits, const juce::String& artist)
{
    const int frames = sample.buffer.getNumSamples(), channels = sample.buffer.getNumChannels();
    if (frames <= 0 || channels <= 0 || ! makeFolder (file.getParentDirectory()))
        return false;
    FileReplacement replacement (file);
    bool ok = false;
    {
        auto stream = replacement.createStream();
        if (stream == nullptr)
            return false;
        juce::StringPairArray metadata;
        if (artist.isNotEmpty())
            metadata.set (juce::WavAudioFormat::riffInfoArtist, artist);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sample.sampleRate, (unsigned) channels, bits, metadata, 0));
        if (writer != nullptr)
        {
            // Released only once a writer exists; without one the stream is still freed here.
            stream.release(); // the writer owns it now
            ok = writer->writeFromAudioSampleBuffer (sample.buffer, 0, frames);
            // Destroying the writer completes the WAV header and closes the file, which must come
            // before the rename.
            writer.reset();
        }
    }
    return ok && replacement.commit(); // a rename over the target: the old file stays on failure
}
} // namespace dusker::kit
