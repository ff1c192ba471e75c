// The library section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/library/LibrarySection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (LibrarySectionAlone, IsWiredLaidOutAndTickedAndAnswersWhetherItsBrowserShows)
{
    test::SectionAlone<editor::LibrarySection> rig;
    auto& s = rig.section;
    rig.shell.window_.addChildComponent (s.soundBrowserPage());
    s.wireSoundBrowserDrags();
    s.wireSoundBrowserKeys();
    s.wireSoundBrowserRollWith();
    s.wireSavedTakes();
    s.wireGrooveBrowser();
    s.wireDrawerLayers();
    s.lowerLanes();
    s.updateDrawerMetrics();
    rig.ticks();

    editor::LibraryRole& role = s;
    EXPECT_FALSE (role.isSoundBrowserShown()) << "no panel opened it";
    EXPECT_EQ (role.isSoundBrowserVisible(), s.soundBrowserPage().isVisible());
}
} // namespace dusker
