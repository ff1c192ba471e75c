// The built plug-in, loaded by a host and given a saved loop through its state, plays the loop
// on the host's timeline, plays a lane from its pad note while the transport stands, and falls
// silent once stopped.
#include "HostedPlugin.h"
#include "LoopScript.h"
#include "TempDataRoot.h"
#include <algorithm>
#include <cmath>

using namespace dusker;

namespace
{
constexpr int blockSize = 512; // not a divisor of a step, so hits fall inside blocks
// Between hits the output rests near 2e-6 (the master chain's tail), far below this.
constexpr float threshold = 0.001f;
// A tone starts at phase zero, so its own first sample is silent; at the lane's -6 dB and after
// the master chain even the slowest (110 Hz) passes the threshold one or two samples later.
constexpr int onsetTolerance = 4;
constexpr int quietBeforeOnset = 2000;

// A host transport at the loop's tempo in 4/4, at a sample position the test moves.
struct HostTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void set (juce::int64 sample, bool playing)
    {
        const double ppq = (double) sample / hostloop::rate * hostloop::bpm / 60.0;
        info.setBpm (hostloop::bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        info.setTimeInSamples (sample);
        info.setTimeInSeconds ((double) sample / hostloop::rate);
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setIsPlaying (playing);
    }

    PositionInfo info;
};

float level (const juce::AudioBuffer<float>& out, int i)
{
    return std::max (std::abs (out.getSample (0, i)), std::abs (out.getSample (1, i)));
}

// Where the output rises past the threshold after at least quietBeforeOnset quiet samples.
std::vector<int> onsets (const juce::AudioBuffer<float>& out)
{
    std::vector<int> found;
    int quiet = quietBeforeOnset;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        if (level (out, i) <= threshold)
        {
            ++quiet;
            continue;
        }
        if (quiet >= quietBeforeOnset)
            found.push_back (i);
        quiet = 0;
    }
    return found;
}

// The pitch of the 40 ms from the sample on, from its zero crossings; it tells the lanes apart.
double pitchAt (const juce::AudioBuffer<float>& out, int from)
{
    const int length = (int) (0.04 * hostloop::rate);
    int crossings = 0;
    for (int i = from + 1; i < std::min (from + length, out.getNumSamples()); ++i)
        if ((out.getSample (0, i - 1) < 0.0f) != (out.getSample (0, i) < 0.0f))
            ++crossings;
    return crossings / 2.0 / 0.04;
}

double lanePitch (int lane)
{
    return 110.0 * (lane + 1);
}

// The plug-in's state block as JUCE's VST3 host keeps it in a project: the component's block,
// base64, in an XML of its own.
juce::MemoryBlock hostProjectBlock (const juce::MemoryBlock& pluginState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

class HostedLoop : public hosttest::Vst3Host
{
protected:
    void SetUp() override
    {
        hosttest::Vst3Host::SetUp();
        if (HasFatalFailure())
            return;
        const auto folder = root.root().getChildFile ("loop");
        ASSERT_TRUE (folder.createDirectory());
        juce::ChildProcess maker;
        ASSERT_TRUE (maker.start (juce::StringArray { TOLVA_LOOP_STATE_MAKER, folder.getFullPathName() }));
        const auto printed = maker.readAllProcessOutput();
        ASSERT_EQ (maker.getExitCode(), 0u) << printed;
        auto notes = juce::StringArray::fromTokens (folder.getChildFile ("notes.txt").loadFileAsString(), false);
        notes.removeEmptyStrings();
        for (const auto& note : notes)
            padNotes.push_back (note.getIntValue());
        ASSERT_EQ ((int) padNotes.size(), hostloop::laneCount);
        juce::MemoryBlock state;
        ASSERT_TRUE (folder.getChildFile ("state.bin").loadFileAsData (state));

        plugin = load (hostloop::rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        plugin->prepareToPlay (hostloop::rate, blockSize);
        const auto project = hostProjectBlock (state);
        plugin->setStateInformation (project.getData(), (int) project.getSize());
        ASSERT_TRUE (waitForTheSession());
    }

    void TearDown() override
    {
        if (plugin != nullptr)
        {
            plugin->releaseResources();
            plugin->setPlayHead (nullptr);
        }
    }

    // Runs the plug-in for the samples, block by block, the transport moving on while playing;
    // the MIDI goes with the first block. The main bus, concatenated.
    juce::AudioBuffer<float> play (int samples, bool playing, juce::MidiBuffer midi = {})
    {
        const int channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
        juce::AudioBuffer<float> out (2, samples), buffer (channels, blockSize);
        for (int at = 0; at < samples; at += blockSize)
        {
            const int n = std::min (blockSize, samples - at);
            buffer.setSize (channels, n, false, false, true);
            buffer.clear();
            transport.set (position, playing);
            plugin->processBlock (buffer, midi);
            midi.clear();
            for (int ch = 0; ch < 2; ++ch)
                out.copyFrom (ch, at, buffer, ch, 0, n);
            if (playing)
                position += n;
        }
        return out;
    }

    // The plug-in opens a session from the host on its own message thread, so the first blocks
    // after the state may still be silent: a pad note, while stopped, tells when it plays.
    bool waitForTheSession()
    {
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, padNotes[0], (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, padNotes[0]), 1);
            if (play (blockSize, false, midi).getMagnitude (0, blockSize) > threshold)
            {
                play ((int) (0.5 * hostloop::rate), false); // lets the note ring out
                return true;
            }
            juce::Thread::sleep (5);
        }
        return false;
    }

    test::TempDataRoot root;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    HostTransport transport;
    juce::int64 position = 0;
    std::vector<int> padNotes;
};

struct ExpectedHit
{
    int sample;
    int lane;
};

std::vector<ExpectedHit> loopHits (int loops)
{
    std::vector<ExpectedHit> hits;
    for (int loop = 0; loop < loops; ++loop)
        for (const auto& h : hostloop::hits)
            hits.push_back ({ (loop * hostloop::loopSteps + h.step) * hostloop::samplesPerStep, h.lane });
    std::sort (hits.begin(), hits.end(), [] (auto& a, auto& b) { return a.sample < b.sample; });
    return hits;
}
} // namespace

TEST_F (HostedLoop, PlaysTheSavedLoopOnTheHostTimelineAndFallsSilentWhenStopped)
{
    ASSERT_NE (plugin, nullptr);
    constexpr int loops = 2;
    const auto out = play (loops * hostloop::loopSteps * hostloop::samplesPerStep, true);

    const auto found = onsets (out);
    const auto expected = loopHits (loops);
    ASSERT_EQ (found.size(), expected.size()) << "first onset at " << (found.empty() ? -1 : found[0]);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE ("hit " + std::to_string (i));
        EXPECT_NEAR (found[i], expected[i].sample, onsetTolerance);
        EXPECT_NEAR (pitchAt (out, found[i]), lanePitch (expected[i].lane), lanePitch (expected[i].lane) * 0.15);
    }

    // Stopped 20 ms into the hit of step 2: it rings out its last 100 ms, then nothing sounds,
    // not the hit of step 4 either (due 130 ms after the stop).
    const int stopAt = 2 * hostloop::samplesPerStep + 960;
    play (stopAt, true);
    const auto stopped = play ((int) hostloop::rate, false);
    const int rungOut = (int) (0.11 * hostloop::rate), silent = (int) (0.25 * hostloop::rate);
    EXPECT_GT (stopped.getMagnitude (0, rungOut), 0.01f);
    EXPECT_LT (stopped.getMagnitude (rungOut, stopped.getNumSamples() - rungOut), threshold);
    EXPECT_LT (stopped.getMagnitude (silent, stopped.getNumSamples() - silent), 1e-5f);
}

TEST_F (HostedLoop, APadNotePlaysItsLaneWhileTheTransportStands)
{
    ASSERT_NE (plugin, nullptr);
    play (blockSize * 4, false);
    EXPECT_LT (play (blockSize * 4, false).getMagnitude (0, blockSize * 4), 1e-6f);

    for (int lane = 0; lane < hostloop::laneCount; ++lane)
    {
        SCOPED_TRACE ("lane " + std::to_string (lane + 1));
        ASSERT_GE (padNotes[(size_t) lane], 0);
        constexpr int noteAt = 137;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, padNotes[(size_t) lane], (juce::uint8) 110), noteAt);
        const auto out = play ((int) (0.4 * hostloop::rate), false, midi);
        const auto found = onsets (out);
        ASSERT_EQ (found.size(), 1u);
        EXPECT_NEAR (found[0], noteAt, onsetTolerance);
        EXPECT_NEAR (pitchAt (out, found[0]), lanePitch (lane), lanePitch (lane) * 0.15);
    }
}
