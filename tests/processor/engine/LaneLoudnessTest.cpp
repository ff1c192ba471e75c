/*
 * Drives LaneLoudness with synthetic blocks and checks what it gathers for each lane: energy,
 * counted samples and peak. A request is made by setting the target steps and raising the request
 * counter; the blocks that follow then advance the progress, captures add to the staging record,
 * and a finished record is taken once. The single-threaded tests do all this through one helper
 * that also moves the play position, while the last test splits it between an audio thread and an
 * asking thread.
 */
#include <gtest/gtest.h>
#include "processor/engine/LaneLoudness.h"
#include <cmath>
#include <thread>

using namespace dusker;

namespace
{
// A loop of 32 steps at 5512.5 samples a step, heard in blocks of 512.
struct Listening
{
    static constexpr double samplesPerStep = 5512.5;
    static constexpr int block = 512;
    static constexpr double loopSteps = 32.0;

    // The target is set before the counter goes up, as the counter is what announces the request.
    // Listening only begins with the next played block, so tests call play before they capture.
    explicit Listening (int steps)
    {
        loudness.targetSteps = steps;
        loudness.requestCounter.fetch_add (1);
    }
    // The position moves on only while playing and wraps at the loop's end, so a stop resumes
    // where it left off. Captures made after a call land between two blocks and still count.
    void play (int blocks, bool playing = true)
    {
        for (int i = 0; i < blocks; ++i)
        {
            loudness.blockStart (playing, block, samplesPerStep, position);
            if (playing)
                position = std::fmod (position + block / samplesPerStep, loopSteps);
            loudness.blockEnd();
        }
    }
    LaneLoudness loudness;
    double position = 3.0;
};

void fill (juce::AudioBuffer<float>& b, float left, float right)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, left), b.setSample (1, i, right);
}
} // namespace

TEST (LaneLoudness, AddsChunkEnergyCountedSamplesAndPeaks)
{
    Listening l (64);
    l.play (1);
    ASSERT_TRUE (l.loudness.isActive());

    juce::AudioBuffer<float> b (2, 100);
    fill (b, 0.5f, -0.5f);
    // Energy is the mean of both channels' squares, summed over the samples: 100 x (0.25 + 0.25) /
    // 2 = 25.
    l.loudness.captureLaneLevels (0, b, 100);     // 100 x 0.25
    fill (b, 0.8f, 0.0f);
    l.loudness.captureLaneLevels (3, b, 64);      // 64 x 0.64 / 2
    l.loudness.captureLaneLevels (3, b, 64);
    // The square of 3e-4 is 9e-8, so neither energy nor samples are counted, yet the peak is still
    // kept.
    fill (b, 3e-4f, 3e-4f);                       // every chunk below 1e-7 a sample
    l.loudness.captureLaneLevels (5, b, 100);
    b.clear();
    l.loudness.captureLaneLevels (6, b, 100);
    fill (b, 0.9f, 0.9f);
    l.loudness.captureLaneLevels (12, b, 100);    // no such lane
    l.loudness.captureLaneLevels (-1, b, 100);

    const auto& r = l.loudness.staging();
    EXPECT_EQ (r.requestId, 1u);
    EXPECT_NEAR (r.energy[0], 25.0, 1e-9);
    EXPECT_EQ (r.counted[0], 100);
    EXPECT_FLOAT_EQ (r.peak[0], 0.5f);
    EXPECT_NEAR (r.energy[3], 2.0 * 64.0 * 0.64 / 2.0, 1e-5);
    EXPECT_EQ (r.counted[3], 128);
    EXPECT_FLOAT_EQ (r.peak[3], 0.8f);
    EXPECT_EQ (r.energy[5], 0.0);
    EXPECT_EQ (r.counted[5], 0);
    EXPECT_FLOAT_EQ (r.peak[5], 3e-4f);
    EXPECT_EQ (r.counted[6], 0);
    EXPECT_EQ (r.peak[6], 0.0f);
    for (int lane : { 1, 2, 4, 7, 8, 9, 10, 11 })
        EXPECT_EQ (r.peak[(size_t) lane], 0.0f);
}

TEST (LaneLoudness, OnlySilentChunksAreLeftOut)
{
    Listening l (64);
    l.play (1);
    juce::AudioBuffer<float> b (2, 96);
    b.clear();
    // One loud sample makes its whole 32-sample chunk count, while the silent chunks on either
    // side add nothing.
    b.setSample (0, 40, 0.2f); // chunk 1 of 3 only
    l.loudness.captureLaneLevels (2, b, 96);
    const auto& r = l.loudness.staging();
    EXPECT_EQ (r.counted[2], 32);
    EXPECT_NEAR (r.energy[2], 0.04 / 2.0, 1e-9);
}

TEST (LaneLoudness, NothingIsAddedWhileNotListening)
{
    LaneLoudness loudness;
    juce::AudioBuffer<float> b (2, 64);
    fill (b, 0.5f, 0.5f);
    loudness.captureLaneLevels (0, b, 64);
    EXPECT_EQ (loudness.staging().counted[0], 0);
    EXPECT_EQ (loudness.staging().peak[0], 0.0f);
}

TEST (LaneLoudness, DeliversOneRecordAfterTheAskedSteps)
{
    Listening l (64);
    juce::AudioBuffer<float> b (2, Listening::block);
    fill (b, 0.25f, 0.25f);
    // 64 steps are 352800 samples, or 689.06 blocks, so block 689 ends 32 samples short and block
    // 690 completes the count. The position wraps past step 32 on the way, which must not count as
    // a jump.
    const int blocks = (int) std::ceil (64.0 * Listening::samplesPerStep / Listening::block); // 690
    for (int i = 0; i < blocks - 1; ++i)
    {
        l.play (1);
        l.loudness.captureLaneLevels (1, b, Listening::block);
    }
    EXPECT_LT (l.loudness.progress.load(), 1.0f);
    LaneLoudnessRecord record;
    EXPECT_FALSE (l.loudness.takeResult (record));
    l.play (1);
    EXPECT_EQ (l.loudness.progress.load(), 1.0f);
    EXPECT_FALSE (l.loudness.isActive());

    ASSERT_TRUE (l.loudness.takeResult (record));
    EXPECT_EQ (record.requestId, 1u);
    // The block that completes the count has no capture after it, hence one block fewer.
    EXPECT_EQ (record.counted[1], (std::int64_t) (blocks - 1) * Listening::block);
    EXPECT_FALSE (l.loudness.takeResult (record));

    // Done: further blocks neither listen nor deliver until a new request.
    l.play (50);
    EXPECT_FALSE (l.loudness.takeResult (record));
    EXPECT_EQ (l.loudness.progress.load(), 1.0f);
}

TEST (LaneLoudness, AStopOrAJumpStartsTheCountAgain)
{
    Listening l (64);
    const float perBlock = (float) (Listening::block / Listening::samplesPerStep / 64.0);
    l.play (100);
    EXPECT_NEAR (l.loudness.progress.load(), 100 * perBlock, 1e-4f);

    juce::AudioBuffer<float> b (2, 64);
    fill (b, 0.5f, 0.5f);
    l.loudness.captureLaneLevels (0, b, 64);
    // A stopped block drops the progress and the gathered levels but keeps the request, so playing
    // again needs no new one.
    l.play (1, false);
    EXPECT_EQ (l.loudness.progress.load(), 0.0f);
    EXPECT_EQ (l.loudness.staging().counted[0], 0);
    EXPECT_EQ (l.loudness.staging().requestId, 1u);

    l.play (10);
    EXPECT_NEAR (l.loudness.progress.load(), 10 * perBlock, 1e-4f);

    l.position = std::fmod (l.position + 8.0, Listening::loopSteps); // a jump
    // The block that lands after the jump is already counted, so progress is one block's worth and
    // not zero.
    l.play (1);
    EXPECT_NEAR (l.loudness.progress.load(), perBlock, 1e-4f);
}

TEST (LaneLoudnessThreads, RecordsCrossToTheMessageThreadWhole)
{
    // The audio side listens block after block; the message side keeps asking and draining.
    // A torn record would break energy = counted x 0.25 for the steady lane.
    LaneLoudness loudness;
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, 256);
        fill (b, 0.5f, -0.5f);
        double position = 0.0;
        while (! stop.load())
        {
            loudness.blockStart (true, 256, 1000.0, position);
            loudness.captureLaneLevels (0, b, 256);
            position = std::fmod (position + 0.256, 8.0);
            loudness.blockEnd();
        }
    });

    int received = 0;
    std::uint64_t lastId = 0;
    for (int request = 1; request <= 40; ++request)
    {
        // The target must be in place before the counter rises, since the audio thread may react
        // to the new count at once.
        loudness.targetSteps = 8;
        loudness.requestCounter.fetch_add (1);
        LaneLoudnessRecord r;
        for (int spin = 0; spin < 20000 && ! loudness.takeResult (r); ++spin)
            std::this_thread::yield();
        // The record is fresh in each round, so an id of 0 means nothing arrived within the spins.
        // That round is skipped, and its result may turn up in a later one, which is why the id
        // may be lower than the request.
        if (r.requestId == 0)
            continue;
        ++received;
        EXPECT_GT (r.requestId, lastId);
        EXPECT_LE (r.requestId, (std::uint64_t) request);
        lastId = r.requestId;
        EXPECT_GT (r.counted[0], 0);
        // Each block adds 256 x 0.25 = 64, which a double holds exactly, so a mismatch means the
        // fields come from different moments.
        EXPECT_DOUBLE_EQ (r.energy[0], (double) r.counted[0] * 0.25);
        EXPECT_EQ (r.peak[0], 0.5f);
    }
    stop = true;
    // The thread uses locals of this test by reference and must be joined before they go. An early
    // return above would destroy a joinable thread and end the process, so the loop uses EXPECT
    // and not ASSERT.
    audio.join();
    EXPECT_GT (received, 0);
}
