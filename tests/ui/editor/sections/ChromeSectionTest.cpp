// The chrome section alone on a shell that answers nothing: made, wired, laid out and ticked
// without the window, and answering the others through its role.
#include "SectionAlone.h"
#include "ui/editor/chrome/ChromeSection.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (ChromeSectionAlone, IsWiredLaidOutAndTickedAndAnswersTheCaptionItShows)
{
    test::SectionAlone<editor::ChromeSection> rig;
    auto& s = rig.section;
    auto& window = rig.shell.window_;
    const auto& regions = rig.shell.layoutRegions_;
    window.addAndMakeVisible (s.topBarComponent());
    window.addAndMakeVisible (s.transportBarComponent());
    window.addAndMakeVisible (s.clearButtonComponent());
    window.addChildComponent (s.captionChipComponent());
    window.addChildComponent (s.learnStatusComponent());
    window.addChildComponent (s.clearMenuComponent());
    s.wireChrome();
    s.wireClearKey();
    s.topBarComponent().setBounds (regions.header);
    s.transportBarComponent().setBounds (regions.footer);
    s.clearButtonComponent().setBounds (regions.clearButton);
    s.learnStatusComponent().setBounds (regions.learnStrip);
    rig.ticks();

    editor::ChromeRole& role = s;
    s.showCaption ("LOOP SAVED");
    EXPECT_EQ (role.captionText(), "LOOP SAVED");
    s.clearCaption();
    EXPECT_EQ (role.captionText(), "");
}
} // namespace dusker
