// A tick that finds nothing changed reads no more than the counters that say so, and a change
// still reaches the window on the next tick.
#include "EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorTickIdle, LaneTitlesAreHashedOnlyAfterTheModelMovedAndARenameShowsOnTheNextTick)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_FALSE (fieldsOf (p).pattern.lanes.empty());
    rig.tick();
    const auto hashes = ed.tickState().laneTitleHashes;
    const auto shown = ed.tickState().laneTitleHash;
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ (ed.tickState().laneTitleHashes, hashes) << "nothing moved: the names are not read";

    fieldsOf (p).pattern.lanes[0].customName = "BIG ONE";
    p.patternChanged();
    rig.tick();
    EXPECT_EQ (ed.tickState().laneTitleHashes, hashes + 1);
    EXPECT_EQ (ed.tickState().laneTitleHash, editor::laneTitleHash (fieldsOf (p).pattern));
    EXPECT_NE (ed.tickState().laneTitleHash, shown);
}
