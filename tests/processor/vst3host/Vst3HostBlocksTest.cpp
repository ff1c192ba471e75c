// What a host's audio thread meets in the hosted plug-in: no heap traffic in a block at any rate
// and block size, with the input bus on or off, and blocks far longer than the size the host
// announced, which play as the same render in blocks of that size.
#include "AllocationWatch.h"
#include "HostedLoop.h"

using namespace dusker;
using hosttest::HostedLoop;

namespace
{

struct HostedBlocks : HostedLoop
{
    void switchInputBus (bool on)
    {
        plugin->releaseResources();
        auto layout = plugin->getBusesLayout();
        layout.inputBuses.getReference (0) = on ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
        ASSERT_TRUE (plugin->setBusesLayout (layout));
    }
};
} // namespace

TEST_F (HostedBlocks, ABlockAllocatesNothingAtAnyRateAndBlockSizeWithTheInputOnOrOff)
{
    ASSERT_NE (plugin, nullptr);
    for (const bool inputOn : { true, false })
    {
        switchInputBus (inputOn);
        ASSERT_EQ (plugin->getTotalNumInputChannels(), inputOn ? 2 : 0);
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            for (const int block : { 32, 64, 100, 128, 256, 441, 512, 1024 })
            {
                SCOPED_TRACE (juce::String (inputOn ? "input on, " : "input off, ") + juce::String (rate) + " Hz, "
                              + juce::String (block) + " samples");
                prepare (rate, block);
                const int channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
                juce::AudioBuffer<float> buffer (channels, block);
                juce::MidiBuffer pad, none;
                pad.addEvent (juce::MidiMessage::noteOn (1, padNotes[1], (juce::uint8) 100), block / 2);
                // The first hits of three lanes, and a pad note among them.
                const int blocks = (int) (0.9 * rate) / block;
                float heard = 0.0f;
                test::resetWatchedAllocations();
                for (int i = 0; i < blocks; ++i)
                {
                    for (int ch = 0; ch < channels; ++ch)
                        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.1f, block);
                    transport.set (position, true);
                    auto& midi = i == blocks / 2 ? pad : none;
                    {
                        const test::WatchAllocations watch;
                        plugin->processBlock (buffer, midi);
                    }
                    position += block;
                    heard = std::max (heard, buffer.getMagnitude (0, 0, block));
                }
                EXPECT_EQ (test::watchedAllocations(), 0);
                EXPECT_GT (heard, 0.01f);
            }
    }
}

// A host that announced a block size and then sends blocks of up to 64 times it hears what
// blocks of the announced size play.
TEST_F (HostedBlocks, BlocksLongerThanAnnouncedPlayAsBlocksOfTheAnnouncedSize)
{
    ASSERT_NE (plugin, nullptr);
    for (const int prepared : { 64, 100, 512 })
    {
        SCOPED_TRACE ("prepared for " + std::to_string (prepared));
        prepare (hostloop::rate, prepared);
        const auto expected = play (hostloop::loopLength, true, {}, { prepared });
        prepare (hostloop::rate, prepared);
        const auto got = play (hostloop::loopLength, true, {}, { 64 * prepared, prepared, 17 * prepared, 3 * prepared, 64 * prepared });
        ASSERT_GT (expected.getMagnitude (0, 0, hostloop::loopLength), 0.1f);
        for (int ch = 0; ch < 2; ++ch)
        {
            int differing = 0;
            for (int i = 0; i < hostloop::loopLength; ++i)
                differing += got.getSample (ch, i) != expected.getSample (ch, i) ? 1 : 0;
            EXPECT_EQ (differing, 0) << "channel " << ch;
        }
    }
}
