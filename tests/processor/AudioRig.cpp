/*
 * Gives tests a processor loaded with known sounds and two ways to hear it. loadLoop() writes one
 * WAV per lane and hands the pattern to the processor, so it comes before any rendering.
 * renderOffline() then plays that pattern through an engine and clock of its own, while
 * playThrough() sends the same kind of host blocks through processBlock(). playingBlocks() makes
 * those blocks for a steady tempo, and toneAmplitude() measures how loud one frequency is in the
 * result.
 */
#include "AudioRig.h"
#include "core/LaneFactory.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include "processor/SnapshotBuild.h"
#include <cmath>
#include "ProcessorFields.h"

namespace dusker::testsupport
{
void ScriptedPlayHead::set (double bpm, double ppq, bool playing)
{
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setIsPlaying (playing);
}

// A decaying sine of 0.12 s at 110 Hz times the lane's number from one: lane 0 gets 110 Hz, lane 2
// gets 330 Hz. Different pitches let toneAmplitude() tell the lanes apart in a mix.
juce::AudioBuffer<float> laneTone (int lane, double rate)
{
    const int length = (int) (rate * 0.12);
    juce::AudioBuffer<float> sound (1, length);
    const double hz = 110.0 * (lane + 1);
    for (int s = 0; s < length; ++s)
        sound.setSample (0, s, (float) (0.8 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * s / rate)
                                        * std::exp (-s / (rate * 0.03))));
    return sound;
}

PatternModel plainLoop (const std::vector<Role>& roles, int bars)
{
    PatternModel pattern;
    for (auto role : roles)
    {
        auto lane = makeLane (role);
        lane.hand.on = false;
        lane.choke = 0;
        pattern.lanes.push_back (std::move (lane));
    }
    pattern.bars = bars;
    return pattern;
}

// An empty sound function selects laneTone(). The pattern is taken by value because its samples
// are replaced here.
void loadLoop (DuskerProcessor& p, PatternModel pattern, double rate, const juce::File& folder, const LaneSound& sound)
{
    folder.createDirectory();
    juce::WavAudioFormat wav;
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        const auto audio = sound ? sound ((int) i) : laneTone ((int) i, rate);
        const auto file = folder.getChildFile ("lane " + juce::String ((int) i + 1) + ".wav");
        // JUCE opens an existing file for appending, so a WAV left by an earlier call would
        // otherwise stay in front of the new one.
        file.deleteFile();
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), 24, {}, 0));
        jassert (writer != nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        // Destroying the writer completes the WAV header and closes the file, which has to happen
        // before the processor loads it.
        writer.reset();
        auto& lane = pattern.lanes[i];
        lane.sample = {};
        lane.sample.isExternal = true;
        lane.sample.externalPath = file.getFullPathName();
    }
    fieldsOf (p).pattern = std::move (pattern);
    p.patternChanged();
}

// Blocks longer than blockSize are split, as the engine is prepared for no more than that. Such
// blocks must carry both a position and a tempo, since both are read to place the later parts.
juce::AudioBuffer<float> renderOffline (DuskerProcessor& p, const std::vector<HostBlock>& blocks, double rate,
                                        int blockSize)
{
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (fieldsOf (p).pattern, *snapshot, fieldsOf (p).padMap);
    // Only a pointer to the sound bank's kit, so the bank must keep that kit until rendering ends.
    snapshot->kit = fieldsOf (p).soundBank.getCurrent();

    auto engine = std::make_unique<Engine>();
    engine->prepare (rate, blockSize);
    engine->ambianceEnabled = engine->seamTracking = engine->skipSilentStrips = true;
    engine->fxBypass = p.masterSettings().fxBypass;

    SequencerClock clock;
    clock.reset (rate);
    clock.followHost = true;
    // The pattern's length in steps, held between 16 and 64.
    clock.loopSteps = juce::jlimit (16, 64, snapshot->bars * stepsPerBar);

    int total = 0;
    for (const auto& b : blocks)
        total += b.samples;
    juce::AudioBuffer<float> out (2, total);
    out.clear();
    juce::AudioBuffer<float> block (2, blockSize);
    const float bpmParameter = fieldsOf (p).parameters.getRawParameterValue ("bpm")->load();
    int at = 0;
    for (const auto& b : blocks)
    {
        for (int start = 0; start < b.samples; start += blockSize)
        {
            const int n = std::min (blockSize, b.samples - start);
            // Refers to the memory of block without copying, n samples long. That memory is
            // reused, so it is cleared before each render.
            juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), 2, 0, n);
            part.clear();
            auto position = b.position;
            // Moves the position on by the quarter notes already rendered: 480 samples at 48000 Hz
            // and 120 BPM are 0.01 s, or 0.02 quarter notes.
            if (start > 0)
                position.setPpqPosition (*position.getPpqPosition() + (double) start / rate * *position.getBpm() / 60.0);
            RenderInputs in;
            in.clock = clock.advance (position, n, false, bpmParameter);
            in.snapshot = snapshot.get();
            in.kit = snapshot->kit;
            in.feel = p.playFeel();
            in.duckRelease = fieldsOf (p).parameters.getRawParameterValue ("duckRelease")->load();
            engine->render (part, in);
            for (int ch = 0; ch < 2; ++ch)
                out.copyFrom (ch, at + start, part, ch, 0, n);
        }
        at += b.samples;
    }
    return out;
}

// Makes whole blocks only: 1000 samples in blocks of 256 give 3 blocks, 768 samples in all.
std::vector<HostBlock> playingBlocks (double bpm, double rate, int blockSize, int samples, double fromPpq)
{
    std::vector<HostBlock> blocks;
    double ppq = fromPpq;
    for (int i = 0; i < samples / blockSize; ++i)
    {
        HostBlock b;
        b.samples = blockSize;
        b.position.setBpm (bpm);
        b.position.setPpqPosition (ppq);
        b.position.setIsPlaying (true);
        blocks.push_back (b);
        ppq += blockSize / rate * bpm / 60.0;
    }
    return blocks;
}

// Correlates channel 0 with a cosine and a sine at hz under a Hann window, which keeps other tones
// from leaking in. The window sums to about n / 2, hence the divisor, and the factor 2 makes a
// steady sine of amplitude 0.8 read about 0.8. n must be at least 2, and from + n must lie within
// the buffer.
double toneAmplitude (const juce::AudioBuffer<float>& a, int from, int n, double hz, double rate)
{
    const double pi = juce::MathConstants<double>::pi;
    double re = 0.0, im = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * i / (n - 1));
        const double x = a.getSample (0, from + i) * w;
        re += x * std::cos (2.0 * pi * hz * i / rate);
        im -= x * std::sin (2.0 * pi * hz * i / rate);
    }
    return 2.0 * std::sqrt (re * re + im * im) / (0.5 * n);
}

juce::AudioBuffer<float> playThrough (DuskerProcessor& p, ScriptedPlayHead& head, const std::vector<HostBlock>& blocks)
{
    int total = 0;
    for (const auto& b : blocks)
        total += b.samples;
    juce::AudioBuffer<float> out (2, total);
    int at = 0;
    juce::MidiBuffer midi;
    for (const auto& b : blocks)
    {
        // processBlock() takes its input and leaves its output in one buffer, so it needs the
        // larger of the two channel counts.
        juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels() > p.getTotalNumInputChannels()
                                             ? p.getTotalNumOutputChannels()
                                             : p.getTotalNumInputChannels(),
                                         b.samples);
        // Set before the call so that the processor finds this block's position when it asks.
        // Nothing here attaches head to p.
        head.info = b.position;
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, at, buffer, ch, 0, b.samples);
        at += b.samples;
    }
    return out;
}
} // namespace dusker::testsupport
