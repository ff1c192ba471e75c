/*
 * Follows a chop from key press to sound. On one path push queues a press, and the next render
 * takes over the newest published bank, empties the queue and starts voices; on the other,
 * syncBank and trigger start a voice at once from the audio side. Published banks stay held until
 * releaseUnusedBanks finds that the audio side has confirmed the newest one and no voice sounds.
 * The fixture renders by hand on one thread, so each handover happens at a known block; the last
 * test repeats the traffic with a real audio thread.
 */
#include "processor/ChopVoices.h"
#include "AllocationWatch.h"

#include <gtest/gtest.h>
#include <limits>

#include <atomic>
#include <thread>

using namespace dusker;

namespace
{
// Sound i holds the constant (i + 1) / 100, so the output tells which sound plays.
std::shared_ptr<ChopBank::Bank> makeBank (int numSounds, int length = 48000, double rate = 48000.0)
{
    auto bank = std::make_shared<ChopBank::Bank>();
    for (int i = 0; i < numSounds; ++i)
    {
        auto s = std::make_shared<SampleData>();
        s->buffer.setSize (1, length);
        for (int k = 0; k < length; ++k)
            s->buffer.setSample (0, k, (float) (i + 1) / 100.0f);
        s->sampleRate = rate;
        bank->sounds[(size_t) i] = s;
    }
    bank->numSounds = numSounds;
    bank->numPicks = juce::jmin (numSounds, 5);
    return bank;
}

class ChopVoicesTest : public ::testing::Test
{
protected:
    void SetUp() override { chops.prepare (48000.0); }

    // One block; returns its first output sample of the left channel.
    float block (int n = 64)
    {
        // The last argument lets the buffer keep its memory when the size shrinks. Clearing comes
        // before the render, so what is read back stems from this block alone.
        bus.setSize (2, n, false, false, true);
        bus.clear();
        chops.render (bus, n);
        // The level is taken from the middle of the block, sample 32 of the default 64.
        return bus.getSample (0, n / 2);
    }

    int activeVoices() const
    {
        int n = 0;
        for (int i = 0; i < ChopVoices::numVoices; ++i)
            n += chops.voice (i).active ? 1 : 0;
        return n;
    }

    ChopVoices chops;
    juce::AudioBuffer<float> bus;
};
} // namespace

TEST_F (ChopVoicesTest, PushKeepsIndexAndQueueLimits)
{
    chops.publishBank (makeBank (54));
    // The highest index push takes is 53. That ceiling does not depend on the published bank:
    // further down, index 10 enters the queue although the bank holds eight sounds, and is dropped
    // when the block is rendered.
    EXPECT_FALSE (chops.push (54, 1.0f));
    EXPECT_FALSE (chops.push (1000, 1.0f));
    EXPECT_FALSE (chops.push (-1, 1.0f));
    EXPECT_FALSE (chops.push (std::numeric_limits<int>::min(), 1.0f));
    for (int i = 0; i < ChopVoices::queueSize; ++i)
        EXPECT_TRUE (chops.push (53, 1.0f)) << i;
    EXPECT_FALSE (chops.push (0, 1.0f)); // full: the press is lost
    // Rendering empties the queue, which makes room for the next press.
    block();
    EXPECT_TRUE (chops.push (0, 1.0f));
}

TEST_F (ChopVoicesTest, TriggersPlayTheBankSoundAtVelocitySquared)
{
    chops.publishBank (makeBank (8));
    struct Case
    {
        const char* name;
        int index;
        float velocity;
        float expected; // output level
    };
    // The velocity is limited to 0.05..1 and then squared. Velocity 0.5 on sound 3 gives 0.04 *
    // 0.25 = 0.01, and velocity 0 on sound 7 counts as 0.05, giving 0.08 * 0.0025 = 0.0002.
    const Case cases[] = {
        { "full velocity", 2, 1.0f, 0.03f },
        { "half velocity plays a quarter", 3, 0.5f, 0.04f * 0.25f },
        { "velocity above 1 is 1", 0, 4.0f, 0.01f },
        { "velocity below 0.05 is 0.05", 7, 0.0f, 0.08f * 0.0025f },
        { "index past the bank's sounds is skipped", 10, 1.0f, 0.0f },
        { "negative index is refused before the queue", -1, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Preparing again silences the voice of the case before, else the levels would add up. The
        // bank published above stays in place.
        chops.prepare (48000.0);
        ASSERT_EQ (chops.push (c.index, c.velocity), c.index >= 0);
        EXPECT_NEAR (block(), c.expected, 1e-6f);
        EXPECT_NEAR (bus.getSample (1, 32), c.expected, 1e-6f);
        EXPECT_EQ (chops.isIdle(), c.expected == 0.0f);
    }
}

TEST_F (ChopVoicesTest, MissingEmptyOrNoBankIsSkipped)
{
    auto bank = makeBank (4);
    bank->sounds[1] = nullptr;
    bank->sounds[2] = std::make_shared<SampleData>();
    // This press is used up by the block without a bank. Had it waited, sound 0 would be heard at
    // 0.01 in the block after the bank arrives, which is expected to be silent.
    chops.push (0, 1.0f); // before any bank
    EXPECT_EQ (block(), 0.0f);
    chops.publishBank (bank);
    chops.push (1, 1.0f);
    chops.push (2, 1.0f);
    EXPECT_EQ (block(), 0.0f);
    EXPECT_EQ (activeVoices(), 0);
    EXPECT_TRUE (chops.isIdle());
}

TEST_F (ChopVoicesTest, TheSeventhTriggerTakesTheVoiceOfTheFirst)
{
    auto bank = makeBank (8);
    chops.publishBank (bank);
    // There are six voices, so triggers 0 to 5 fill voices 0 to 5 and the seventh takes voice 0,
    // the one that started first. The serial counts starts, so that voice then shows 7.
    for (int i = 0; i < 7; ++i)
        chops.push (i, 1.0f);
    block();
    EXPECT_EQ (activeVoices(), 6);
    EXPECT_EQ (chops.voice (0).params.sample, bank->sounds[6].get());
    EXPECT_EQ (chops.voice (0).serial, 7u);
    for (int v = 1; v < 6; ++v)
        EXPECT_EQ (chops.voice (v).params.sample, bank->sounds[(size_t) v].get()) << v;
    // Sounds 2..7 play: 0.02 + … + 0.07.
    EXPECT_NEAR (bus.getSample (0, 10), 0.27f, 1e-5f);

    // The next steal is the oldest start left, voice 1.
    chops.push (0, 1.0f);
    block();
    EXPECT_EQ (chops.voice (1).params.sample, bank->sounds[0].get());
}

TEST_F (ChopVoicesTest, ChangingTheBankSilencesEveryVoiceAtTheNextBlock)
{
    chops.publishBank (makeBank (8));
    chops.push (0, 1.0f);
    chops.push (1, 1.0f);
    EXPECT_GT (block(), 0.0f);
    EXPECT_FALSE (chops.isIdle());

    // The new bank has the same contents, but it is another object, and that is enough to silence
    // the voices reading from the old one.
    chops.publishBank (makeBank (8));
    EXPECT_EQ (block(), 0.0f);
    EXPECT_EQ (activeVoices(), 0);
    EXPECT_TRUE (chops.isIdle());

    // So does a handover without a bank, and a trigger then finds nothing to play.
    chops.push (0, 1.0f);
    block();
    chops.publishBank (nullptr);
    chops.push (0, 1.0f);
    EXPECT_EQ (block(), 0.0f);
}

TEST_F (ChopVoicesTest, NotePathTakesTheBankAndPlaysAtOnce)
{
    auto bank = makeBank (8);
    EXPECT_EQ (chops.syncBank(), nullptr);
    chops.publishBank (bank);
    ASSERT_EQ (chops.syncBank(), bank.get());
    // A trigger skips the queue: the voice is active before any block is rendered.
    chops.trigger (4, 1.0f);
    chops.trigger (9, 1.0f); // past the bank: nothing
    EXPECT_EQ (activeVoices(), 1);
    EXPECT_NEAR (block(), 0.05f, 1e-6f);
}

TEST_F (ChopVoicesTest, PrepareSilencesAndSetsTheRate)
{
    chops.publishBank (makeBank (2, 100, 24000.0));
    chops.push (0, 1.0f);
    block (16);
    ASSERT_EQ (activeVoices(), 1);
    chops.prepare (96000.0);
    EXPECT_EQ (activeVoices(), 0);
    EXPECT_TRUE (chops.isIdle());

    // 100 samples at 24 kHz last 400 output samples at 96 kHz.
    chops.push (1, 1.0f);
    // At a quarter of the output rate, 390 output samples reach source position 97.5, just short
    // of the end; the next 20 pass it and free the voice.
    block (390);
    EXPECT_NEAR (bus.getSample (0, 389), 0.02f, 1e-6f);
    EXPECT_EQ (activeVoices(), 1);
    block (20);
    EXPECT_EQ (activeVoices(), 0);
}

TEST_F (ChopVoicesTest, BanksAreReleasedOnlyAfterTheAudioThreadConfirmedTheNewest)
{
    // Moved into publishBank, the bank has no owner left in the test, so the weak pointer tells
    // whether ChopVoices still holds it.
    auto first = makeBank (4);
    std::weak_ptr<const ChopBank::Bank> firstAlive = first;
    chops.publishBank (std::move (first));
    block();
    chops.releaseUnusedBanks();
    EXPECT_EQ (chops.heldBanks(), 1u); // the current bank stays

    auto second = makeBank (4);
    std::weak_ptr<const ChopBank::Bank> secondAlive = second;
    chops.publishBank (std::move (second));
    chops.releaseUnusedBanks();
    EXPECT_FALSE (firstAlive.expired()); // not taken over yet
    block();
    chops.releaseUnusedBanks();
    EXPECT_TRUE (firstAlive.expired());
    EXPECT_FALSE (secondAlive.expired());

    // A bank published and withdrawn before the audio thread confirmed either may still be in
    // its hands, although the bank it last confirmed equals the current one (none).
    chops.publishBank (nullptr);
    block();
    auto third = makeBank (4);
    std::weak_ptr<const ChopBank::Bank> thirdAlive = third;
    chops.publishBank (std::move (third));
    chops.publishBank (nullptr);
    chops.releaseUnusedBanks();
    EXPECT_FALSE (thirdAlive.expired());
    block();
    chops.releaseUnusedBanks();
    EXPECT_TRUE (thirdAlive.expired());
    EXPECT_EQ (chops.heldBanks(), 0u);

    // While a voice sounds nothing is released, not even after the bank was confirmed.
    auto fourth = makeBank (4);
    chops.publishBank (fourth);
    chops.push (0, 1.0f);
    block();
    // Handing over the same bank again leaves its voice sounding, and each handover is held as an
    // entry of its own, hence two.
    chops.publishBank (fourth);
    block();
    chops.releaseUnusedBanks();
    EXPECT_EQ (chops.heldBanks(), 2u);
}

TEST_F (ChopVoicesTest, ACountPastTheBusStopsAtTheBus)
{
    chops.publishBank (makeBank (2));
    chops.push (1, 1.0f);
    juce::AudioBuffer<float> small (2, 8);
    small.clear();
    chops.render (small, 64); // a fault here shows under AddressSanitizer
    EXPECT_NEAR (small.getSample (1, 7), 0.02f, 1e-6f);
    // With equal rates the voice reads one source sample per output sample, so position 8 shows
    // that it stopped with the bus and did not run on to 64.
    EXPECT_NEAR (chops.voice (0).readPosition, 8.0, 1e-9);
}

TEST_F (ChopVoicesTest, RenderingAllocatesNothing)
{
    bus.setSize (2, 256);
    test::resetWatchedAllocations();
    for (int i = 0; i < 20; ++i)
    {
        // Banks are built and published before the watch begins, so its count covers just the
        // rendering, the sync and the trigger. Eight presses for six voices bring voice stealing
        // into the watched part, and every fifth round renders without a bank.
        chops.publishBank (i % 5 == 4 ? nullptr : makeBank (8, 4000));
        for (int k = 0; k < 8; ++k)
            chops.push (k, 0.7f);
        test::WatchAllocations watch;
        chops.render (bus, 256);
        if (chops.syncBank() != nullptr)
            chops.trigger (i % 8, 1.0f);
        chops.render (bus, 256);
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
}

// The message thread publishes, withdraws and releases banks and pushes chops while the audio
// thread plays them: a bank (and so its sounds) is never freed while the audio thread reads it.
TEST (ChopVoicesThreads, BanksAreFreedOnlyAfterTheAudioThreadMovedOn)
{
    ChopVoices chops;
    chops.prepare (48000.0);
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> bus (2, 64);
        int i = 0;
        while (! done.load())
        {
            bus.clear();
            // The counter moves only while a bank is there, so a trigger comes with every fifth
            // block that has one.
            if (const auto* bank = chops.syncBank(); bank != nullptr && ++i % 5 == 0)
                chops.trigger (i % 8, 0.8f);
            chops.render (bus, 64);
            blocks.fetch_add (1);
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        chops.publishBank (i % 4 == 3 ? nullptr : makeBank (8, 2000));
        // Indices 8 and 9 lie past the eight sounds, so skipped presses are part of the traffic.
        chops.push (i % 10, 1.0f);
        if (i % 2 == 0)
            std::this_thread::yield();
        chops.releaseUnusedBanks();
        EXPECT_LE (chops.heldBanks(), 2001u);
    }
    chops.publishBank (nullptr);
    // A block already running at this point may have taken its bank before the withdrawal. The
    // second one counted from here began afterwards, so it has seen that no bank is left.
    const int seen = blocks.load();
    while (blocks.load() < seen + 2 || ! chops.isIdle())
        std::this_thread::yield();
    // Released while the audio thread still runs, so the last banks go under the same conditions
    // as the earlier ones.
    chops.releaseUnusedBanks();
    done.store (true);
    audio.join();
    EXPECT_EQ (chops.heldBanks(), 0u);
}
