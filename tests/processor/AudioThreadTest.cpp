/*
 * Plays audio blocks through a processor and counts the heap allocations and locks that happen
 * inside them, on the test's own thread or on a second one while the test edits the pattern.
 * Counting works by scope: a test resets the counters, opens a watch, runs the blocks, lets the
 * watch end and reads the totals. Setup that may allocate therefore comes before the reset. Probes
 * that allocate or lock on purpose show that a zero doesn't come from a counter that sees nothing.
 */
#include <gtest/gtest.h>
#include "AllocationWatch.h"
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include <atomic>
#include <mutex>
#include <thread>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
using test::WatchAllocations;
// Storing the probe's address in a volatile makes the allocation observable; otherwise the
// compiler may drop a new and delete pair that nothing uses, and the count would be short.
void* volatile probeSink = nullptr;

class AudioThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // JUCE's prepareToPlay doesn't store the rate and block size for getSampleRate and
        // getBlockSize, so they are set here first.
        p.setRateAndBufferSizeDetails (48000.0, 256);
        p.prepareToPlay (48000.0, 256);
    }
    void block()
    {
        p.processBlock (buffer, midi);
    }

    // Declared before the processor, so it is in place when the processor is built and is
    // destroyed after it.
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
    fieldsOf (p).metronome.on = true;
    midi.ensureSize (64);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    block(); // the first block picks up the constructor's snapshot
    fieldsOf (p).pattern.lanes[0].steps[0].push_back (Hit {});
    p.patternChanged();

    // The push_back and patternChanged above may allocate on this thread, so the count starts
    // after them. The first watched block then has a new snapshot to take over.
    test::resetWatchedAllocations();
    {
        const WatchAllocations watch;
        for (int i = 0; i < 100; ++i)
            block();
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    EXPECT_EQ (fieldsOf (p).snapshots.pickUp()->lanes[0].steps[0].count, 1);

    {
        const WatchAllocations watch; // the counter itself sees allocations
        auto probe = std::make_unique<int> (1);
        probeSink = probe.get();
    }
    // With malloc watched, the free of the probe counts too.
    EXPECT_EQ (test::watchedAllocations(), test::mallocIsWatched() ? 2 : 1);

    // A JUCE container that grows allocates with malloc, not new.
    juce::Array<int> grows;
    test::resetWatchedAllocations();
    {
        const WatchAllocations watch;
        grows.add (1);
    }
    // Compares two truths: the growth must be counted where malloc is watched, and must go unseen
    // where only new is.
    EXPECT_EQ (test::watchedAllocations() > 0, test::mallocIsWatched());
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
        fieldsOf (p).pattern.lanes[1].steps[(size_t) (i % 16)].push_back (Hit {});
        fieldsOf (p).metronome.on = (i % 2) == 0;
        p.patternChanged();
        p.seekTo ((float) (i % 16));
    }
    // The 200 edits can finish before the audio thread is first scheduled. Without this wait, done
    // could be set before a single block has played.
    while (blocks.load() < 10)
        std::this_thread::yield();
    done = true;
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}

TEST_F (ProcessorThreads, TenSecondsOfAudioAllocateAndLockNothingWhileEditsArrive)
{
    // A loop that sounds, the click, MIDI notes and controllers every block, lane buses on.
    auto processor = std::make_unique<DuskerProcessor>();
    processor->enableAllBuses();
    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    auto pattern = testsupport::plainLoop ({ Role::kick, Role::snare, Role::closedHat, Role::clap }, 2);
    for (int s = 0; s < 32; ++s)
        pattern.lanes[(size_t) (s % 4)].steps[(size_t) s].push_back (Hit {});
    testsupport::loadLoop (*processor, pattern, 48000.0, root.root().getChildFile ("sounds"));
    processor->setSyncTempo (false, false);
    processor->setPlaying (true);
    fieldsOf (*processor).metronome.on = true;

    constexpr int blockCount = 48000 * 10 / 256;
    std::atomic<bool> done { false };
    // Starting at -1 keeps a count that was never stored from passing as 0. Plain ints are enough,
    // because they are read only after the join.
    int allocations = -1, locks = -1;
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 38, (juce::uint8) 100), 17);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 90);
        processor->processBlock (buffer, midi); // the first block takes over what prepare left
        test::resetWatchedAllocations();
        test::resetWatchedLocks();
        {
            const WatchAllocations watch;
            for (int i = 0; i < blockCount; ++i)
                processor->processBlock (buffer, midi);
        }
        allocations = test::watchedAllocations();
        locks = test::watchedLocks();
        done = true;
    });

    // The message thread edits, re-publishes and asks for auditions meanwhile.
    for (int i = 0; ! done.load(); ++i)
    {
        // Step (i * 5) % 32 always falls on the lane that holds its hit, as 5i and i leave the
        // same remainder by 4: i = 1 gives lane 1, step 5. The first 32 rounds so empty the loop
        // one hit at a time, the next 32 fill it again, and so on.
        auto& step = fieldsOf (*processor).pattern.lanes[(size_t) (i % 4)].steps[(size_t) ((i * 5) % 32)];
        if (step.empty())
            step.push_back (Hit {});
        else
            step.clear();
        processor->patternChanged();
        PadReverbSettings verb;
        verb.size = (float) (i % 10) / 10.0f;
        processor->setPadReverb (verb);
        processor->requestAudition (i % 4, (i % 2) == 0);
        fieldsOf (*processor).padInput.pushTap ({ i % 4, 0.7f });
        fieldsOf (*processor).metronome.on = (i % 3) != 0;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    audio.join();
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);

    if (test::locksAreWatched())
    {
        std::mutex m;
        {
            const WatchAllocations watch; // the probe sees a lock taken on a watched thread
            const std::lock_guard<std::mutex> hold (m);
        }
        // The counter wasn't reset after the audio thread read it, so this one lock adds exactly
        // one to that figure, and the unlock adds nothing.
        EXPECT_EQ (test::watchedLocks(), locks + 1);
    }
}
