#include "analysis/LoopReading.h"
#include "LoopFixtures.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

TEST (LoopReading, ReadsSyntheticLoopsAtTheirTempoBarsAndSwing)
{
    struct Case { const char* name; double bpm; int bars; float swing; float expectSwing; double rate = 44100.0; int channels = 1; double leadIn = 0.0; };
    const Case cases[] = {
        { "90 straight", 90.0, 2, 50.0f, 50.0f },
        { "120 straight", 120.0, 2, 50.0f, 50.0f },
        { "120 four bars", 120.0, 4, 50.0f, 50.0f },
        { "174 straight", 174.0, 4, 50.0f, 50.0f },
        { "90 swung", 90.0, 2, 60.0f, 60.0f },
        { "120 swung", 120.0, 2, 60.0f, 60.0f },
        { "174 swung", 174.0, 4, 60.0f, 60.0f },
        { "90 stereo 48 kHz after a lead-in", 90.0, 2, 50.0f, 50.0f, 48000.0, 2, 0.7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::LoopSpec spec;
        spec.bpm = c.bpm;
        spec.bars = c.bars;
        spec.swing = c.swing;
        spec.rate = c.rate;
        spec.channels = c.channels;
        spec.leadIn = c.leadIn;
        const auto loop = test::renderLoop (spec);
        const auto r = readLoop (loop.audio, c.rate, "loop", {}, nullptr);
        EXPECT_EQ (r.status, good) << r.message;
        EXPECT_NEAR (r.bpm, c.bpm, 0.5);
        EXPECT_EQ (r.bars, c.bars);
        EXPECT_NEAR (r.swing, c.expectSwing, 2.0f);
        EXPECT_FALSE (r.usedOnsetModel);
        EXPECT_EQ ((int) r.grooves.size(), r.bars);
        EXPECT_GT (r.roles[(int) Role::kick].hits, 0);
        EXPECT_GT (r.roles[(int) Role::snare].hits, 0);
        EXPECT_GT (r.roles[(int) Role::closedHat].hits, 0);
        // The first kick sounds where the grid puts bar 0, step 0.
        EXPECT_NEAR (r.hitSeconds (0, 0, 0.0f), loop.kicks.front(), 0.012);
    }
}
