// The automatic mix's listening pass on the real processor: the audio thread counts the steps
// that play through processBlock, leaves the pass's entry once all are heard, and does it
// without allocating; a stop or a new pass makes an older one's progress and entry go away.
#include "AllocationWatch.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class MixCaptureTest : public ::testing::Test
{
protected:
    static constexpr int blockSize = 480;

    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (48000.0, blockSize);
        p.prepareToPlay (48000.0, blockSize);
        p.setSyncTempo (false, false);
    }
    void block() { p.processBlock (buffer, midi); }
    void blocks (int n)
    {
        for (int i = 0; i < n; ++i)
            block();
    }
    // Loop steps one block plays at the tempo in use.
    double stepsPerBlock() const { return blockSize / (15.0 / fieldsOf (p).liveBpm.load() * 48000.0); }
    bool takes (std::int64_t request)
    {
        MixCaptureEntry entry;
        return takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, request);
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    juce::AudioBuffer<float> buffer { 2 + 2 * 9, blockSize };
    juce::MidiBuffer midi;
};

using MixCaptureThreads = MixCaptureTest;
} // namespace

TEST_F (MixCaptureTest, ProgressFollowsTheStepsPlayedUntilThePassIsHeard)
{
    struct Case
    {
        const char* name;
        int steps;
    };
    for (const auto& c : { Case { "one bar heard twice", 32 }, Case { "four bars heard once", 64 }, Case { "a single step", 1 } })
    {
        SCOPED_TRACE (c.name);
        p.setPlaying (true);
        block();
        const double perBlock = stepsPerBlock();
        const auto request = fieldsOf (p).mixCapture.arm (c.steps);
        EXPECT_EQ (request, fieldsOf (p).mixCapture.request.load());
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 0.0f);

        const int blocksToHear = (int) std::ceil (c.steps / perBlock - 1.0e-9);
        for (int i = 1; i < blocksToHear; ++i)
        {
            block();
            ASSERT_NEAR (fieldsOf (p).mixCapture.progress.load(), i * perBlock / c.steps, 1.0e-4) << "block " << i;
        }
        EXPECT_LT (fieldsOf (p).mixCapture.progress.load(), 1.0f);
        EXPECT_FALSE (takes (request)) << "no entry before the last step";

        block();
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 1.0f);
        EXPECT_EQ (fieldsOf (p).mixCapture.state.load(), MixCapture::idle);
        MixCaptureEntry entry;
        ASSERT_TRUE (takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, request));
        EXPECT_EQ (entry.request, request);
        EXPECT_GE (entry.stepsHeard, (float) c.steps);
        EXPECT_LT (entry.stepsHeard, (float) (c.steps + perBlock + 1.0e-3));

        // A heard pass stays heard and leaves no second entry.
        block();
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 1.0f);
        EXPECT_FALSE (takes (request));
        fieldsOf (p).mixCapture.stop();
    }
}

TEST_F (MixCaptureTest, NothingIsHeardWhileTheLoopIsStopped)
{
    p.setPlaying (false);
    const auto request = fieldsOf (p).mixCapture.arm (2);
    blocks (200);
    EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 0.0f);
    EXPECT_FALSE (takes (request));

    p.setPlaying (true);
    blocks (200);
    EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 1.0f);
    EXPECT_TRUE (takes (request));
}

TEST_F (MixCaptureTest, AStopOrANewPassEndsTheOneBeingHeard)
{
    p.setPlaying (true);
    const auto first = fieldsOf (p).mixCapture.arm (4);
    blocks (20);
    ASSERT_GT (fieldsOf (p).mixCapture.progress.load(), 0.0f);
    fieldsOf (p).mixCapture.stop();
    EXPECT_EQ (fieldsOf (p).mixCapture.state.load(), MixCapture::idle);
    EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 0.0f);
    blocks (200);
    EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 0.0f) << "a stopped pass goes on no further";
    EXPECT_FALSE (takes (first));

    // A pass armed over one still being heard starts from nothing and leaves its own entry.
    const auto second = fieldsOf (p).mixCapture.arm (4);
    blocks (20);
    const float part = fieldsOf (p).mixCapture.progress.load();
    ASSERT_GT (part, 0.0f);
    const auto third = fieldsOf (p).mixCapture.arm (4);
    EXPECT_EQ (third, second + 1);
    block();
    EXPECT_LT (fieldsOf (p).mixCapture.progress.load(), part);
    blocks (200);
    MixCaptureEntry entry;
    ASSERT_TRUE (takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, third));
    EXPECT_EQ (entry.request, third);
}

// Entries no one took wait in the queue: a new run drains them (0 takes none), and the run's
// own entry is found among others.
TEST_F (MixCaptureTest, TakeFindsItsEntryAmongStaleOnesAndZeroOnlyDrains)
{
    p.setPlaying (true);
    std::vector<std::int64_t> requests;
    for (int pass = 0; pass < 3; ++pass)
    {
        requests.push_back (fieldsOf (p).mixCapture.arm (1));
        blocks (20);
    }
    EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), 3);
    MixCaptureEntry entry;
    EXPECT_TRUE (takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, requests[1]));
    EXPECT_EQ (entry.request, requests[1]);
    EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), 0) << "the others were drained with it";

    for (int pass = 0; pass < 6; ++pass)
    {
        fieldsOf (p).mixCapture.arm (1);
        blocks (20);
    }
    EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), MixCapture::queueLength) << "a full queue drops the newest";
    entry = {};
    EXPECT_FALSE (takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, 0));
    EXPECT_EQ (entry.request, 0);
    EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), 0);
}

TEST_F (MixCaptureTest, ListeningAllocatesNothingOnTheAudioThread)
{
    p.setPlaying (true);
    block(); // the first block picks up the constructor's snapshot
    const auto request = fieldsOf (p).mixCapture.arm (8);
    test::resetWatchedAllocations();
    {
        const test::WatchAllocations watch;
        blocks (200);
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    EXPECT_TRUE (takes (request));
}

// The editor arms, polls, takes and stops passes while another thread plays blocks: every pass
// left running to its end leaves its entry under its own number, and a stopped one none.
TEST_F (MixCaptureThreads, PassesArmedAndStoppedWhileTheAudioThreadPlays)
{
    p.setPlaying (true);
    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> own (2 + 2 * 9, blockSize);
        juce::MidiBuffer none;
        while (! done)
            p.processBlock (own, none);
    });
    int heard = 0;
    for (int pass = 0; pass < 40; ++pass)
    {
        const auto request = fieldsOf (p).mixCapture.arm (1);
        if (pass % 4 == 3)
        {
            fieldsOf (p).mixCapture.stop();
            continue;
        }
        MixCaptureEntry entry;
        bool found = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (! found && std::chrono::steady_clock::now() < until)
        {
            found = takeCaptureFor (fieldsOf (p).mixCapture.queue, entry, request);
            if (! found)
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
        ASSERT_TRUE (found) << "pass " << pass;
        EXPECT_EQ (entry.request, request);
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 1.0f);
        ++heard;
    }
    done = true;
    audio.join();
    EXPECT_EQ (heard, 30);
}
