#include "AudioRig.h"
#include "processor/LaneFactory.h"
#include "processor/SnapshotBuild.h"
#include <cmath>

namespace dusker::testsupport
{
void ScriptedPlayHead::set (double bpm, double ppq, bool playing)
{
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setIsPlaying (playing);
}

std::unique_ptr<LoadedKit> oneShotKit (double rate, int lanes)
{
    auto kit = std::make_unique<LoadedKit>();
    const int length = (int) (rate * 0.12);
    for (int i = 0; i < lanes && i < LoadedKit::laneCount; ++i)
    {
        auto sound = std::make_shared<SampleData>();
        sound->sampleRate = rate;
        sound->buffer.setSize (1, length);
        const double hz = 110.0 * (i + 1);
        for (int s = 0; s < length; ++s)
            sound->buffer.setSample (0, s, (float) (0.8 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * s / rate)
                                                    * std::exp (-s / (rate * 0.03))));
        sound->name = "tone " + juce::String (i + 1);
        sound->analyse();
        kit->samples[(size_t) i] = std::move (sound);
        kit->sampleIds[(size_t) i] = "tone" + juce::String (i + 1);
    }
    return kit;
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

void loadLoop (DuskerProcessor& p, const PatternModel& pattern, double rate)
{
    p.soundBank.publish (oneShotKit (rate, (int) pattern.lanes.size()));
    p.pattern = pattern;
    p.patternChanged();
}

juce::AudioBuffer<float> renderOffline (DuskerProcessor& p, const PatternModel& pattern,
                                        const std::vector<HostBlock>& blocks, double rate, int blockSize)
{
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, p.padMap);
    snapshot->kit = p.soundBank.getCurrent();

    auto engine = std::make_unique<Engine>();
    engine->prepare (rate, blockSize);
    engine->ambianceEnabled = engine->seamTracking = engine->skipSilentStrips = true;
    engine->fxBypass = p.masterSettings().fxBypass;

    SequencerClock clock;
    clock.reset (rate);
    clock.followHost = true;
    clock.loopSteps = juce::jlimit (16, 64, snapshot->bars * stepsPerBar);

    int total = 0;
    for (const auto& b : blocks)
        total += b.samples;
    juce::AudioBuffer<float> out (2, total);
    out.clear();
    juce::AudioBuffer<float> block (2, blockSize);
    const float bpmParameter = p.parameters.getRawParameterValue ("bpm")->load();
    int at = 0;
    for (const auto& b : blocks)
    {
        for (int start = 0; start < b.samples; start += blockSize)
        {
            const int n = std::min (blockSize, b.samples - start);
            juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), 2, 0, n);
            part.clear();
            auto position = b.position;
            if (start > 0)
                position.setPpqPosition (*position.getPpqPosition() + (double) start / rate * *position.getBpm() / 60.0);
            RenderInputs in;
            in.clock = clock.advance (position, n, false, bpmParameter);
            in.snapshot = snapshot.get();
            in.kit = snapshot->kit;
            in.feel = p.playFeel();
            in.duckRelease = p.parameters.getRawParameterValue ("duckRelease")->load();
            engine->render (part, in);
            for (int ch = 0; ch < 2; ++ch)
                out.copyFrom (ch, at + start, part, ch, 0, n);
        }
        at += b.samples;
    }
    return out;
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
        juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels() > p.getTotalNumInputChannels()
                                             ? p.getTotalNumOutputChannels()
                                             : p.getTotalNumInputChannels(),
                                         b.samples);
        head.info = b.position;
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, at, buffer, ch, 0, b.samples);
        at += b.samples;
    }
    return out;
}
} // namespace dusker::testsupport
