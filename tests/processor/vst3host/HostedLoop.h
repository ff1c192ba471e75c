#pragma once
// The built plug-in in a host, given the hosting test's saved loop (LoopScript.h) through its
// state, on a host transport the test moves.
#include "HostedPlugin.h"
#include "LoopScript.h"
#include "TempDataRoot.h"
#include <algorithm>
#include <cmath>

namespace dusker::hosttest
{
constexpr int loopBlockSize = 512; // not a divisor of a step, so hits fall inside blocks
// Between hits the output rests near 2e-6 (the master chain's tail), far below this.
constexpr float loopThreshold = 0.001f;

// A host transport at the loop's tempo in 4/4, at a sample position the test moves.
struct HostTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void set (juce::int64 sample, bool playing)
    {
        const double ppq = (double) sample / rate * hostloop::bpm / 60.0;
        info.setBpm (hostloop::bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        info.setTimeInSamples (sample);
        info.setTimeInSeconds ((double) sample / rate);
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setIsPlaying (playing);
    }

    PositionInfo info;
    double rate = hostloop::rate;
};

// The plug-in's state block as JUCE's VST3 host keeps it in a project: the component's block,
// base64, in an XML of its own.
inline juce::MemoryBlock hostProjectBlock (const juce::MemoryBlock& pluginState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

class HostedLoop : public Vst3Host
{
protected:
    void SetUp() override
    {
        Vst3Host::SetUp();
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
        project = hostProjectBlock (state);

        plugin = load (hostloop::rate, loopBlockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        plugin->prepareToPlay (hostloop::rate, loopBlockSize);
        restore();
        ASSERT_TRUE (waitForTheSession());
    }

    void restore() { plugin->setStateInformation (project.getData(), (int) project.getSize()); }

    // Prepared afresh, which resets what the plug-in plays, with the transport at the start.
    void prepare (double rate, int block)
    {
        plugin->releaseResources();
        transport.rate = rate;
        plugin->prepareToPlay (rate, block);
        position = 0;
    }

    void TearDown() override
    {
        if (plugin != nullptr)
        {
            plugin->releaseResources();
            plugin->setPlayHead (nullptr);
        }
    }

    // Runs the plug-in for the samples in blocks of the sizes given, taken in turn, the
    // transport moving on while playing; the MIDI goes with the first block. The main bus,
    // concatenated.
    juce::AudioBuffer<float> play (int samples, bool playing, juce::MidiBuffer midi = {},
                                   const std::vector<int>& blocks = { loopBlockSize })
    {
        const int channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
        const int longest = *std::max_element (blocks.begin(), blocks.end());
        juce::AudioBuffer<float> out (2, samples), buffer (channels, longest);
        size_t next = 0;
        for (int at = 0, n = 0; at < samples; at += n)
        {
            n = std::min (blocks[next++ % blocks.size()], samples - at);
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
            if (play (loopBlockSize, false, midi).getMagnitude (0, loopBlockSize) > loopThreshold)
            {
                play ((int) (0.5 * hostloop::rate), false); // lets the note ring out
                return true;
            }
            juce::Thread::sleep (5);
        }
        return false;
    }

    test::TempDataRoot root;
    juce::MemoryBlock project; // the loop's state as the host keeps it
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    HostTransport transport;
    juce::int64 position = 0;
    std::vector<int> padNotes;
};

} // namespace dusker::hosttest
