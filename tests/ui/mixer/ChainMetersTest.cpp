// The chain meters of the effect panel: the history keeps the last 180 readings oldest first,
// the held reduction takes a deeper one at once and falls back by 0.6 dB a tick, and the
// displays' captions read what was measured or a dash when nothing was.
#include "ui/mixer/ChainMeters.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (ChainMeters, TheHistoryKeepsTheLastReadingsOldestFirst)
{
    ChainMeters meters;
    for (int i = 0; i < ChainMeters::length + 5; ++i)
        meters.push ({ (float) i, -(float) i, -100.0f, -100.0f, -100.0f });
    EXPECT_EQ (meters.levelAt (0), 5.0f);
    EXPECT_EQ (meters.levelAt (ChainMeters::length - 1), (float) (ChainMeters::length + 4));
    EXPECT_EQ (meters.reductionAt (0), -5.0f);
    EXPECT_EQ (meters.latest().level, (float) (ChainMeters::length + 4));
}

TEST (ChainMeters, TheHeldReductionFallsBackSlowly)
{
    struct Case
    {
        float reduction, held;
    };
    // Each row is one tick in order.
    const Case ticks[] { { -3.0f, -3.0f }, { -1.0f, -2.4f }, { 0.0f, -1.8f }, { -2.0f, -2.0f },
                         { 0.0f, -1.4f }, { 0.0f, -0.8f }, { 0.0f, -0.2f }, { 0.0f, 0.0f }, { 0.0f, 0.0f } };
    ChainMeters meters;
    int tick = 0;
    for (const auto& t : ticks)
    {
        SCOPED_TRACE (tick++);
        meters.push ({ 0.5f, t.reduction, -100.0f, -100.0f, -100.0f });
        EXPECT_NEAR (meters.heldReduction(), t.held, 1e-5f);
    }
}

TEST (ChainMeters, CaptionsReadTheMeasuredValuesOrADash)
{
    struct Case
    {
        juce::String text, expected;
    };
    const Case cases[] {
        { chaincaption::loudness (-9.44f), "-9.4 LUFS" },   { chaincaption::loudness (-100.0f), "- LUFS" },
        { chaincaption::loudness (-70.0f), "- LUFS" },      { chaincaption::peak (-0.31f), "-0.3 DB" },
        { chaincaption::peak (-100.0f), "-" },              { chaincaption::before (-14.0f), "-14.0 LUFS" },
        { chaincaption::before (-100.0f), "-" },            { chaincaption::limiting (-1.54f), "-1.5 DB" },
        { chaincaption::limiting (0.0f), "0.0 DB" },        { chaincaption::glueReduction (-3.24f, true), "-3.2" },
        { chaincaption::glueReduction (-25.0f, true), "-20.0" }, { chaincaption::glueReduction (0.0f, true), "0.0" },
        { chaincaption::glueReduction (-3.0f, false), "OFF" },  { chaincaption::tapeSpeed (0.0f), "7.5 IPS" },
        { chaincaption::tapeSpeed (0.5f), "15 IPS" },       { chaincaption::tapeSpeed (1.0f), "30 IPS" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}
