// The workbench section alone on a shell that answers nothing: made, wired and ticked without
// the window (its page lies in the sound browser, so it lays out nothing of its own), and
// answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/workbench/WorkbenchSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (WorkbenchSectionAlone, IsWiredAndTickedAndAnswersThatItIsClosed)
{
    test::SectionAlone<editor::WorkbenchSection> rig;
    auto& s = rig.section;
    s.wireKitPage();
    rig.ticks();

    editor::WorkbenchRole& role = s;
    EXPECT_FALSE (role.isInWorkbench());
    EXPECT_FALSE (role.layerRecordArmed());
    EXPECT_FALSE (role.ambianceOnPhone());
}
} // namespace dusker
