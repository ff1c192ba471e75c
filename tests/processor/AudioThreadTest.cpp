#include <gtest/gtest.h>
#include "AllocationWatch.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include <atomic>
#include <thread>

using namespace dusker;

namespace
{
using test::WatchAllocations;
void* volatile probeSink = nullptr;

class AudioThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (48000.0, 256);
        p.prepareToPlay (48000.0, 256);
    }
    void block()
    {
        p.processBlock (buffer, midi);
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    juce::AudioBuffer<float> buffer { 2 + 2 * 9, 256 };
    juce::MidiBuffer midi;
};

using ProcessorThreads = AudioThreadTest;
} // namespace

TEST_F (AudioThreadTest, BlocksAllocateNothing)
{
    p.setSyncTempo (false, false);
    p.setPlaying (true);
    p.metronome.on = true;
    midi.ensureSize (64);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    block(); // the first block picks up the constructor's snapshot
    p.pattern.lanes[0].steps[0].push_back (Hit {});
    p.patternChanged();

    test::resetWatchedAllocations();
    {
        const WatchAllocations watch;
        for (int i = 0; i < 100; ++i)
            block();
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    EXPECT_EQ (p.snapshots.pickUp()->lanes[0].steps[0].count, 1);

    {
        const WatchAllocations watch; // the counter itself sees allocations
        auto probe = std::make_unique<int> (1);
        probeSink = probe.get();
    }
    EXPECT_EQ (test::watchedAllocations(), 1);
}

TEST_F (ProcessorThreads, CommitsWhileTheAudioThreadPlays)
{
    p.setSyncTempo (false, false);
    p.setPlaying (true);
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> own (2 + 2 * 9, 256);
        juce::MidiBuffer none;
        while (! done)
        {
            p.processBlock (own, none);
            ++blocks;
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        p.pattern.lanes[1].steps[(size_t) (i % 16)].push_back (Hit {});
        p.metronome.on = (i % 2) == 0;
        p.patternChanged();
        p.seekTo ((float) (i % 16));
    }
    while (blocks.load() < 10)
        std::this_thread::yield();
    done = true;
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}
