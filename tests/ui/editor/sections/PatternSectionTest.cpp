// The pattern section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/pattern/PatternSection.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
TEST (PatternSectionAlone, IsWiredLaidOutAndTickedAndAnswersTheSelectedLane)
{
    test::SectionAlone<editor::PatternSection> rig;
    auto& s = rig.section;
    rig.shell.window_.addAndMakeVisible (s.sequencerPanelComponent());
    rig.shell.window_.addAndMakeVisible (s.machineBand());
    s.wireFeelDials();
    s.wireRollHooks();
    s.wireBand();
    s.wireTakes();
    s.wirePads();
    s.wireSequencerPage();
    s.wireMenus();
    s.wireNewTake();
    s.sequencerPageOps().connect();
    s.sequencerPanelComponent().setBounds (rig.shell.layoutRegions_.content);
    s.layoutPads();
    s.layoutBand();
    rig.ticks();

    editor::PatternRole& role = s;
    const int last = (int) fieldsOf (*rig.processor).pattern.lanes.size() - 1;
    ASSERT_GT (last, 0);
    role.selectLane (last);
    EXPECT_EQ (role.selectedLaneNow(), last);
    EXPECT_EQ (s.sequencerPanelComponent().getCurrentLane(), last) << "the panel shows the lane it answers";
    role.selectLane (last + 1);
    EXPECT_EQ (role.selectedLaneNow(), last) << "a lane that is not there is not selected";
}
} // namespace dusker
