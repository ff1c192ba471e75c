// The sound bank's retirement handshake with a second thread standing in for the audio
// thread: it plays kits and voices from them while the message thread publishes new
// generations and prunes, sometimes mid-block and sometimes while no block runs.
#include "library/SoundBank.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace dusker;
using namespace dusker::test;

namespace
{
class SoundBankThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (kitFolder.createDirectory());
        for (auto stem : { "kick", "snare" })
        {
            const auto bytes = wavBytes (quantisedNoise (1, 2048, 16, 7), 44100.0);
            ASSERT_TRUE (kitFolder.getChildFile (juce::String (stem) + ".wav").replaceWithData (bytes.getData(), bytes.getSize()));
        }
    }

    // Each generation decodes its own sounds, so a kit freed too early frees them too.
    void publishKit()
    {
        ASSERT_TRUE (bank.loadFolderKit (kitFolder, roles, "kit"));
        snapshot.store (bank.getCurrent(), std::memory_order_release);
        bank.pruneRetired();
    }

    TempDataRoot temp;
    juce::File kitFolder = temp.root().getChildFile ("kit");
    const std::vector<Role> roles { Role::kick, Role::snare };
    SoundBank bank;
    std::atomic<const LoadedKit*> snapshot { nullptr };
};

float sumOf (const SampleData& sound)
{
    float sum = 0.0f;
    for (int i = 0; i < sound.buffer.getNumSamples(); i += 16)
        sum += sound.buffer.getSample (0, i);
    return sum;
}

// Plays like the engine: voices keep raw pointers to their kit's sounds across blocks and
// stop unheard when their generation has been retired.
struct StandInAudioThread
{
    SoundBank::AudioUse& use;
    std::atomic<const LoadedKit*>& snapshot;
    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::atomic<bool> pause { false };
    float sink = 0.0f;

    void run()
    {
        const SampleData* voice = nullptr;
        std::uint64_t voiceGeneration = 0;
        while (! stop.load())
        {
            if (pause.load())
            {
                std::this_thread::sleep_for (std::chrono::microseconds (200));
                continue;
            }
            const auto retiredBelow = use.beginBlock();
            if (voice != nullptr && voiceGeneration < retiredBelow)
                voice = nullptr, voiceGeneration = 0;
            const auto* kit = snapshot.load (std::memory_order_acquire);
            sink += sumOf (*kit->samples[0]);
            if (voice == nullptr || blocks.load() % 7 == 0)
                voice = kit->samples[1].get(), voiceGeneration = kit->generation;
            sink += sumOf (*voice);
            use.endBlock (kit, voiceGeneration);
            blocks.fetch_add (1);
        }
    }
};
} // namespace

TEST_F (SoundBankThreads, GenerationsRetireWhilePlayingAndWhileStopped)
{
    publishKit();
    StandInAudioThread audio { bank.audioUse(), snapshot };
    std::thread thread ([&] { audio.run(); });

    for (int round = 0; round < 300; ++round)
    {
        // Every 50 rounds the host stops calling for blocks for a while.
        const bool stopped = (round / 50) % 2 == 1;
        audio.pause.store (stopped);
        publishKit();
        if (stopped)
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        else
            for (const auto seen = audio.blocks.load(); audio.blocks.load() < seen + 2;)
                std::this_thread::yield();
    }

    // Stopped: the next reroll frees everything older than the kit handed over.
    audio.pause.store (true);
    std::this_thread::sleep_for (std::chrono::milliseconds (5));
    publishKit();
    EXPECT_EQ (bank.keptGenerations(), 1u);

    // Playing again: the stale voice is dropped and the report catches up.
    audio.pause.store (false);
    const auto seen = audio.blocks.load();
    while (audio.blocks.load() < seen + 20)
        std::this_thread::yield();
    EXPECT_EQ (bank.oldestInUse.load(), bank.getCurrent()->generation);
    audio.stop.store (true);
    thread.join();
    EXPECT_GT (audio.blocks.load(), 20);
}
