/*
 * Checks that patternChanged gives a lane still marked presetPending the mix named by the master's
 * assist id, and does so once. Each case puts one new snare lane in the pattern and compares its
 * saved form before and after.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/LaneTree.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class FreshLaneMixTest : public ::testing::Test
{
protected:
    // The lane as saved, to see whether a preset touched it.
    static juce::String shapeOf (Lane lane)
    {
        // The lane is a copy, so the flag can be cleared here; left in, it could pass for a change
        // made by the preset.
        lane.presetPending = false;
        return writeLane (lane, 0.0f, {}).toXmlString();
    }

    test::TempDataRoot root;
    DuskerProcessor p { root.root().getChildFile ("no content") };
};
} // namespace

TEST_F (FreshLaneMixTest, FreshUntouchedLanesTakeTheLoopsMixOnce)
{
    struct Case { const char* name; const char* mixId; bool shaped; bool expectChange; };
    const Case cases[] = {
        { "a character's mix", "crushed", false, true },
        { "a lane the user shaped", "crushed", true, false },
        { "a user preset that is gone", "user:abc", false, false },
        { "no mix chosen", "", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (p).pattern.master.assist.id = c.mixId;
        auto lane = makeLane (Role::snare);
        ASSERT_TRUE (lane.presetPending);
        if (c.shaped)
            lane.eq.cutLo = 0.01f;
        fieldsOf (p).pattern.lanes = { lane };
        p.patternChanged();
        // The flag falls even when no mix was applied, so a later edit cannot bring one on.
        EXPECT_FALSE (fieldsOf (p).pattern.lanes[0].presetPending);
        EXPECT_EQ (shapeOf (fieldsOf (p).pattern.lanes[0]) != shapeOf (lane), c.expectChange);
    }
}
