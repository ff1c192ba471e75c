// The lanes under the groove browser's drawer and the takes drawer in the real window: the band's
// picture rides the panel's edge inside the panel and is clipped away once it is open, and the
// lanes, pushed down with that edge, stay there through a new layout of the window, so the first
// lane's row shows whole between the drawer and the sound band, its title where it is seen, at
// either scale.
#include "EditorRig.h"
#include "../PaintedText.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (DrawerLanes, TheFirstLaneShowsWholeBetweenTheOpenDrawerAndTheSoundBand)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    rig.settle();
    auto& browser = ed.librarySection().grooveBrowser();
    auto& lanes = ed.patternSection().sequencerPanelComponent();
    ASSERT_TRUE (lanes.isVisible());
    const juce::String title ("KICK"); // the roll's first lane, as its card names it
    struct Case
    {
        const char* name;
        editor::Panel panel;
    };
    for (const Case c : { Case { "the groove browser", editor::Panel::grooves }, Case { "the takes drawer", editor::Panel::savedTakes } })
    {
        SCOPED_TRACE (c.name);
        ed.setPanel (c.panel);
        browser.finishAnimations();
        rig.settle();
        while (lanes.advanceAnimations())
            ;
        ASSERT_TRUE (browser.isOpen());
        for (const float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (scale);
            ed.resized(); // a new layout keeps the lanes where the open panel pushed them
            const int edge = browser.getY() + browser.visibleHeight();
            EXPECT_TRUE (browser.bandPictureArea().isEmpty());
            const auto row = ed.getLocalArea (&lanes, lanes.laneRowBounds (0));
            const int soundTop = ed.soundSection().soundBandView().getY();
            EXPECT_GE (row.getY(), edge);
            EXPECT_LE (row.getBottom(), soundTop);
            EXPECT_GE (row.getHeight(), 33);
            // The title is painted inside that strip.
            std::vector<test::PaintedGlyph> inStrip;
            for (const auto& glyph : test::paintedGlyphs (ed, scale))
                if (glyph.box.getY() >= (float) edge && glyph.box.getBottom() <= (float) soundTop)
                    inStrip.push_back (glyph);
            const bool seen = test::paintsText (inStrip, title);
            EXPECT_TRUE (seen) << title;
        }
        ed.setPanel (editor::Panel::none);
        browser.finishAnimations();
        rig.settle();
    }
}

// While the panel opens its edge, the band's picture and the lanes move together: the picture
// never shows below the panel's edge, and the lanes begin at it.
TEST (DrawerLanes, TheBandPictureAndTheLanesFollowTheOpeningEdge)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    rig.settle();
    auto& browser = ed.librarySection().grooveBrowser();
    ed.setPanel (editor::Panel::grooves);
    browser.stepAnimation (0.0f);
    for (int frame = 0; frame < 40; ++frame)
    {
        SCOPED_TRACE (frame);
        const bool moving = browser.stepAnimation (16.0f);
        const int edge = browser.visibleHeight();
        EXPECT_LE (browser.bandPictureArea().getBottom(), edge);
        EXPECT_EQ (ed.patternSection().faceSwitchComponent().getY(), browser.getY() + edge);
        if (! moving)
            break;
    }
}
