// The editor's tick refreshes the library when the sounds the identity worker heard changed it,
// at most once every quarter second however often the results land.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (LibraryRefreshThrottle, HeardSoundsRefreshTheLibraryAtMostEveryQuarterSecond)
{
    test::EditorRig rig;
    rig.ed().setBounds (0, 0, 1100, 668);
    rig.settle();
    auto& model = rig.ed().libraryDesk().browser();
    int rebuilds = 0;
    model.onRebuilt = [&rebuilds, page = model.onRebuilt] {
        ++rebuilds;
        if (page)
            page();
    };
    rig.tick();
    EXPECT_EQ (rebuilds, 0) << "an idle tick refreshes nothing";

    auto& heard = fieldsOf (rig.p()).identityWorker.changeCount;
    ++heard;
    rig.tick (300.0);
    const int oneRefresh = rebuilds;
    EXPECT_GT (oneRefresh, 0) << "results that landed refresh the library";
    ++heard;
    rig.tick (100.0);
    ++heard;
    rig.tick (100.0);
    EXPECT_EQ (rebuilds, oneRefresh) << "not again within 250 ms";
    rig.tick (100.0);
    EXPECT_EQ (rebuilds, 2 * oneRefresh) << "the changes since then refresh it once, later";
    rig.tick (300.0);
    EXPECT_EQ (rebuilds, 2 * oneRefresh) << "and nothing more without a change";
}
