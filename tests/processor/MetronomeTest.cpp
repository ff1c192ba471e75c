/*
 * Runs the metronome over hand-sized blocks and checks which clicks it schedules and that they
 * sound. Process takes a start position and a length in steps and the samples per step, and leaves
 * the clicks of that block in a fixed array with a count. A click's sound can outlast its block,
 * so the calls on one metronome build on each other.
 */
#include <gtest/gtest.h>
#include "processor/Metronome.h"

using namespace dusker;

namespace
{
struct Scheduled { int offset; bool accent; };

std::vector<Scheduled> clicksOf (const Metronome& m)
{
    std::vector<Scheduled> out;
    for (int i = 0; i < m.clickCount; ++i)
        out.push_back ({ m.clicks[(size_t) i].offset, m.clicks[(size_t) i].accent });
    return out;
}
} // namespace

TEST (Metronome, QuarterNoteClicksWithAccentOnTheBar)
{
    Metronome m;
    m.on = true;
    juce::AudioBuffer<float> buffer (2, 1600);
    buffer.clear();
    // 16 steps in one block of 1600 samples: 100 samples a step.
    m.process (buffer, 0.0, 16.0, 100.0, false);
    const auto clicks = clicksOf (m);
    ASSERT_EQ (clicks.size(), 4u);
    // The default division clicks every 4 steps, and 4 steps of 100 samples are 400 samples. Only
    // step 0 starts a bar.
    const int offsets[] = { 0, 400, 800, 1200 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (clicks[i].offset, offsets[i]);
        EXPECT_EQ (clicks[i].accent, i == 0);
    }
    EXPECT_GT (buffer.getMagnitude (0, 0, 400), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 1600), buffer.getMagnitude (1, 0, 1600));
}

TEST (Metronome, GridPointsAtTheBlockEdges)
{
    Metronome m;
    m.on = true;
    juce::AudioBuffer<float> buffer (2, 400);
    buffer.clear();
    // Scaled positions: with multiplier 2, pattern steps 2..4 are scaled steps 4..8.
    m.process (buffer, 4.0, 4.0, 100.0, false);
    auto clicks = clicksOf (m);
    ASSERT_EQ (clicks.size(), 1u); // 8 belongs to the next block
    EXPECT_EQ (clicks[0].offset, 0);
    EXPECT_FALSE (clicks[0].accent);
    // Step 4 lies exactly on a beat, so the phase is back at 0.
    EXPECT_FLOAT_EQ (m.beatPhase.load(), 0.0f);
}

TEST (Metronome, OffLetsTheClickRingOutAndCountInStillClicks)
{
    Metronome m;
    m.sampleRate = 48000.0;
    m.on = true;
    juce::AudioBuffer<float> buffer (1, 480);
    buffer.clear();
    m.process (buffer, 0.0, 1.0, 480.0, false);
    m.on = false;
    buffer.clear();
    m.process (buffer, 1.0, 1.0, 480.0, false);
    EXPECT_EQ (m.clickCount, 0);
    EXPECT_GT (buffer.getMagnitude (0, 480), 0.0f); // still decaying, not cut

    // Cuts the old click's tail, so the sound measured below can only come from the new click.
    m.silence();
    buffer.clear();
    // The metronome is still off; the final true is the count-in, which clicks regardless. Step 16
    // opens a bar, hence the accent.
    m.process (buffer, 16.0, 1.0, 480.0, true);
    ASSERT_EQ (m.clickCount, 1);
    EXPECT_TRUE (m.clicks[0].accent);
    EXPECT_GT (buffer.getMagnitude (0, 480), 0.0f); // mono bus: once, no crash
}

TEST (Metronome, DivisionAndSessionSteps)
{
    struct Case { float steps; int division; float saved; };
    // Values in between go to a neighbouring division, so 1.5 is saved as 1 and 3 as 2.
    for (const auto& c : { Case { 4.0f, 0, 4.0f }, Case { 2.0f, 1, 2.0f }, Case { 1.0f, 2, 1.0f },
                           Case { 1.5f, 2, 1.0f }, Case { 3.0f, 1, 2.0f }, Case { 7.0f, 0, 4.0f } })
    {
        SCOPED_TRACE (c.steps);
        EXPECT_EQ (Metronome::divisionFromSteps (c.steps), c.division);
        EXPECT_EQ (Metronome::stepsFromDivision (c.division), c.saved);
    }
    // Divisions outside 0 to 2 take the nearest end.
    EXPECT_EQ (Metronome::stepsFromDivision (-1), 4.0f);
    EXPECT_EQ (Metronome::stepsFromDivision (5), 1.0f);

    Metronome m;
    m.on = true;
    m.division = 2;
    juce::AudioBuffer<float> buffer (2, 400);
    m.process (buffer, 0.0, 4.0, 100.0, false);
    EXPECT_EQ (m.clickCount, 4);
}
