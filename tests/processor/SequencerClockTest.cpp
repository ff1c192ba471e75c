/*
 * Checks the arithmetic of SequencerClock, which turns blocks of samples into steps within a loop,
 * counting passes. The tests set its public fields, call advance once per block and compare the
 * returned values with the fields left behind. Position comes from the host's play head when
 * followHost is set and a PPQ is given, otherwise from the clock's own count.
 */
#include <gtest/gtest.h>
#include "processor/SequencerClock.h"

using namespace dusker;
using Position = juce::AudioPlayHead::PositionInfo;

namespace
{
// An empty ppq or bpm leaves that value unset, which is a different case from a host reporting a
// bad one such as 0.
juce::Optional<Position> hostAt (std::optional<double> ppq, bool playing, std::optional<double> bpm = 120.0)
{
    Position p;
    p.setIsPlaying (playing);
    if (ppq)
        p.setPpqPosition (*ppq);
    if (bpm)
        p.setBpm (*bpm);
    return p;
}

const juce::Optional<Position> noHost;
} // namespace

TEST (SequencerClock, SamplesPerStepFollowTempoRateAndMultiplier)
{
    SequencerClock clock;
    clock.sampleRate = 48000.0;
    struct Case { double multiplier; double want; };
    // A step is a quarter of a beat: 48000 * 60 / 120 / 4 = 6000 samples at multiplier 1.
    for (const auto& c : { Case { 2.0, 12000.0 }, Case { 0.25, 1500.0 }, Case { 1.0, 6000.0 } })
    {
        clock.multiplier = c.multiplier;
        EXPECT_DOUBLE_EQ (clock.advance (noHost, 512, false, 120.0).samplesPerStep, c.want);
    }
    // A tempo of 5 is raised to 20.
    EXPECT_DOUBLE_EQ (clock.advance (noHost, 512, false, 5.0).bpm, 20.0);
}

TEST (SequencerClock, FollowsTheHostPosition)
{
    struct Case { double ppq; int loopSteps; double position; std::int64_t pass; };
    // Position is ppq * 4 split by the loop length. 17 gives step 68 = 1 * 64 + 4; -1 gives step
    // -4 = -1 * 64 + 60, so the division rounds down, not towards zero.
    const Case cases[] = { { 1.0, 16, 4.0, 0 }, { 17.0, 64, 4.0, 1 }, { -1.0, 64, 60.0, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ppq);
        SequencerClock clock;
        clock.followHost = true;
        clock.loopSteps = c.loopSteps;
        clock.lastLoopSteps = c.loopSteps;
        const auto r = clock.advance (hostAt (c.ppq, true), 441, false, 92.0);
        EXPECT_DOUBLE_EQ (r.position, c.position);
        EXPECT_EQ (r.pass, c.pass);
        EXPECT_TRUE (r.playing);
        EXPECT_TRUE (r.hostRunning);
        EXPECT_DOUBLE_EQ (r.bpm, 120.0);
    }

    SequencerClock stopped;
    stopped.followHost = true;
    const auto r = stopped.advance (hostAt (2.0, false), 441, true, 92.0);
    EXPECT_FALSE (r.playing);
    EXPECT_EQ (r.stepsThisBlock, 0.0);
    EXPECT_DOUBLE_EQ (r.position, 8.0);
}

TEST (SequencerClock, HostWithoutPositionOrValidTempo)
{
    SequencerClock clock;
    clock.followHost = true;
    clock.sampleRate = 48000.0;
    // No PPQ: the clock runs its own position at the host's tempo while the host plays.
    auto r = clock.advance (hostAt (std::nullopt, true, 120.0), 6000, false, 92.0);
    EXPECT_TRUE (r.playing);
    EXPECT_DOUBLE_EQ (r.stepsThisBlock, 1.0);
    // The result holds the position at the block's start, so the step covered by the first call
    // shows in the second.
    EXPECT_DOUBLE_EQ (clock.advance (hostAt (std::nullopt, true, 120.0), 6000, false, 92.0).position, 1.0);

    for (double bad : { 0.0, -10.0, std::nan ("") })
    {
        r = clock.advance (hostAt (0.0, true, bad), 64, false, 92.0);
        EXPECT_DOUBLE_EQ (r.bpm, 92.0);
        EXPECT_EQ (r.hostBpm, 0.0);
    }
}

TEST (SequencerClock, OwnClockWrapsAndKeepsAbsolutePositionOnLengthChange)
{
    SequencerClock clock;
    clock.sampleRate = 48000.0;
    // 120 BPM: 6000 samples a step; 17 steps from 0 wrap the 16-step loop.
    auto r = clock.advance (noHost, 6000 * 17, true, 120.0);
    // The result tells where the block began, the fields where it ended: 17 = 1 * 16 + 1.
    EXPECT_EQ (r.position, 0.0);
    EXPECT_EQ (clock.pass, 1);
    EXPECT_DOUBLE_EQ (clock.position, 1.0);

    clock.pass = 3;
    clock.position = 10.0;
    clock.loopSteps = 32;
    r = clock.advance (noHost, 0, false, 120.0);
    // Pass 3, position 10 of 16 is absolute step 58, and 58 = 1 * 32 + 26.
    EXPECT_EQ (clock.pass, 1);
    EXPECT_DOUBLE_EQ (clock.position, 26.0);
    EXPECT_FALSE (r.playing);
    EXPECT_FLOAT_EQ (clock.displayPosition.load(), 26.0f);

    // A seek lands while not following the host; stopped, the position stays where it is.
    clock.seekRequest = 5.0f;
    r = clock.advance (noHost, 6000, false, 120.0);
    EXPECT_DOUBLE_EQ (clock.position, 5.0);
    clock.followHost = true;
    clock.seekRequest = 9.0f;
    // The request for 9 has no effect while followHost is set, even with no host there.
    clock.advance (noHost, 0, false, 120.0);
    EXPECT_DOUBLE_EQ (clock.position, 5.0);
}
