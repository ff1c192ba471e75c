// Numbering the feel slots of a step before one of its hits leaves: only the hits after it that
// have no slot yet take their own position; the others keep theirs.
#include <gtest/gtest.h>
#include "ui/sequencer/HitEdits.h"

using namespace dusker;

TEST (FeelSlots, HitsAfterTheLeavingOneTakeTheirOwnPositionUnlessTheyHaveASlot)
{
    struct Case
    {
        const char* name;
        std::vector<int> slots;
        int leaving;
        std::vector<int> expected;
    };
    const Case cases[] {
        { "after position 1", { -1, 0, -1, -1 }, 1, { -1, 0, 2, 3 } },
        { "slots already given stay", { -1, 5, 1, -1 }, 0, { -1, 5, 1, 3 } },
        { "the last hit leaving changes nothing", { -1, -1 }, 1, { -1, -1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StepHits hits (c.slots.size());
        for (size_t i = 0; i < hits.size(); ++i)
            hits[i].feelIndex = c.slots[i];
        numberFeelSlots (hits, c.leaving);
        std::vector<int> got;
        for (const auto& h : hits)
            got.push_back (h.feelIndex);
        EXPECT_EQ (got, c.expected);
    }
}
