// The takes section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/takes/TakesSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (TakesSectionAlone, IsWiredLaidOutAndTickedAndAnswersWhetherItsExportSheetShows)
{
    test::SectionAlone<editor::TakesSection> rig;
    auto& s = rig.section;
    auto& window = rig.shell.window_;
    window.addChildComponent (s.exportSheetComponent());
    window.addChildComponent (s.exportHandlesComponent());
    window.addChildComponent (s.takePackCard());
    window.addChildComponent (s.takePacksView());
    window.addChildComponent (s.kitCardComponent());
    window.addChildComponent (s.coverWheelComponent());
    window.addChildComponent (s.kitExportCardComponent());
    s.wireExport();
    s.wireExportHandles();
    s.wireTakePacks();
    s.wirePackView();
    s.wireKitCard();
    s.wireCardKit();
    s.layoutExportHandles();
    rig.ticks();

    editor::TakesRole& role = s;
    EXPECT_FALSE (role.isExportSheetShown());
    EXPECT_EQ (&role.takePacksPage(), static_cast<juce::Component*> (&s.takePacksView()));
}
} // namespace dusker
