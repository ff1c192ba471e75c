// A sound placed on the lanes refreshes the window as every other edit does: on the mixer page
// the new lane has its strip at once, in the one undo step the placement made.
#include "../mixer/MixerRig.h"
#include "ui/mixer/MixerPanel.h"
#include "ui/sequencer/SoundPlacement.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (PlacementRefresh, ASoundPlacedAsANewLaneHasItsMixerStripAtOnce)
{
    test::MixerRig r;
    auto& p = r.p();
    auto& mixer = r.ed().mixerSection().mixerPanel();
    const auto lanes = fieldsOf (p).pattern.lanes.size();
    ASSERT_LT ((int) lanes, patternlimit::maxLanes);
    ASSERT_EQ (mixer.stripLayouts().size(), lanes + 1); // the lanes and the master
    const auto* kit = fieldsOf (p).soundBank.getCurrent();
    ASSERT_NE (kit, nullptr);
    ASSERT_TRUE (kit->sampleIds[0].isNotEmpty());

    const auto revision = fieldsOf (p).undoHistory.revision;
    SoundPlacement placement; // a new lane
    ASSERT_TRUE (r.ed().placeSound ({ kit->packIds[0], kit->sampleIds[0], {}, false }, Role::perc, "EXTRA", placement));
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), lanes + 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.revision, revision + 1) << "the window's refresh commits nothing more";
    // Before any tick: the refresh after the placement laid the strips out again.
    EXPECT_EQ (mixer.stripLayouts().size(), lanes + 2);
}
