// The lanes lie under the mixer page, which hides them whole: the play-head's steps there ask for
// no repaint, which would draw the mixer's strips over them again; back on the pattern page the
// lanes show the play-head where it is, as a window that kept its pixels paints them.
#include "MarkedRegions.h"
#include "MixerTab.h"
#include "ProcessorFields.h"

namespace dusker
{
TEST (MixerPagePlayHead, TheStepsUnderTheMixerPageAskForNoRepaintAndShowOnceBack)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    test::rollAndOpenMixer (rig);
    ed.setVisible (true);
    rig.settle();
    ASSERT_TRUE (ed.mixerSection().mixerPanel().isVisible());
    juce::Component& lanes = ed.patternSection().sequencerPanelComponent();
    auto play = [&] (int step)
    {
        fieldsOf (rig.p()).clock.displayPosition.store ((float) step);
        fieldsOf (rig.p()).clock.displayPlaying.store (true);
        rig.tick();
        ed.createComponentSnapshot (ed.getLocalBounds());
    };
    // The window keeps its pixels and repaints only what is marked, as on screen.
    ed.setBufferedToImage (true);
    play (0);
    auto* marks = new test::MarkedRegions();
    lanes.setCachedComponentImage (marks);
    marks->clear();
    for (int step = 1; step <= 6; ++step)
        play (step);
    EXPECT_FALSE (marks->all);
    EXPECT_TRUE (marks->marked.isEmpty()) << marks->bounds().toString();
    lanes.setCachedComponentImage (nullptr);

    ed.setPage (editor::Page::pattern);
    rig.settle();
    ASSERT_FALSE (ed.mixerSection().mixerPanel().isVisible());
    const auto kept = ed.createComponentSnapshot (ed.getLocalBounds());
    ed.setBufferedToImage (false);
    const auto fresh = ed.createComponentSnapshot (ed.getLocalBounds());
    const auto area = ed.getLocalArea (&lanes, lanes.getLocalBounds());
    EXPECT_EQ (test::differingPixels (kept, fresh, area.getIntersection (ed.getLocalBounds())), 0);
}
} // namespace dusker
