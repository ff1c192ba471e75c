// The editor's regions in its logical space, the interface scale and its steps.
#include "EditorRig.h"
#include "ScopedScreen.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorScale.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using R = juce::Rectangle<int>;

// Each region starts from the right edge of the one before it, so a wider kit chooser pushes the
// whole row along and the caption's room shrinks.
TEST (EditorLayout, ClearAndTheChopKeySitByTheKitChooserAndTheCaptionBetweenThemAndTheFeel)
{
    // No name, a usual one and one too long to fit, as the chooser's right edge is what the row
    // hangs on.
    for (const char* kit : { "", "Dusty Crates", "An Extremely Long Kit Name That Will Not Fit At All" })
    {
        SCOPED_TRACE (kit);
        editorlayout::Inputs in;
        // The top bar is laid out before compute runs, because the chooser's edge and the start of
        // the feel region are inputs to it.
        in.top = layoutTopBar (kit);
        in.clearText = editorlayout::clearTextWidth();
        in.chopText = editorlayout::chopTextWidth();
        const auto r = editorlayout::compute (in);
        // With a chooser ending at 300 and a text 60 wide, the button runs from 312 to 405 and the
        // chop key starts at 413.
        EXPECT_EQ (r.clearButton, R (in.top.kitChooser.getRight() + 12, 4, in.clearText + 33, 36));
        EXPECT_EQ (r.chopKey, R (r.clearButton.getRight() + 8, 4, in.chopText + 24, 36));
        const int feel = in.top.feelRegionStart;
        // The 24 taken off is a gap of 12 at both ends: a chop key ending at 400 and a feel region
        // at 700 give a caption from 412 to 688.
        EXPECT_EQ (r.captionAnchor, R (r.chopKey.getRight() + 12, 10, feel - r.chopKey.getRight() - 24, 24));
        // The learn strip covers the same span as the caption but is taller, so the two share that
        // ground.
        EXPECT_EQ (r.learnStrip, R (r.chopKey.getRight() + 12, 1, feel - r.chopKey.getRight() - 24, 42));
        EXPECT_LT (r.chopKey.getRight(), in.top.swingControl.getX()) << "the chop key never runs into SWING";
        // This is the middle of the 1100 wide window, and it stays there whatever the kit name
        // does to the anchor.
        EXPECT_EQ (r.captionCentreX, 550);
    }
}

TEST (EditorLayout, ChromeTakesTheHeaderAndFooterOfTheWindow)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    // The footer ends at 608 + 60 = 668, the full logical height.
    EXPECT_EQ (ed.chromeSection().topBarComponent().getBounds(), R (0, 0, 1100, 44));
    EXPECT_EQ (ed.chromeSection().transportBarComponent().getBounds(), R (0, 608, 1100, 60));
    const auto mute = ed.layoutRegions().mute;
    EXPECT_FALSE (mute.isEmpty());
    EXPECT_TRUE (ed.layoutRegions().footer.contains (mute));
}

TEST (EditorLayout, TheCaptionSitsOnItsAnchorAndTheMenuKnowsItsGround)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.chromeSection().showCaption ("ROLLED");
    const auto anchor = ed.layoutRegions().captionAnchor;
    const auto chip = ed.chromeSection().caption().getBounds();
    EXPECT_TRUE (ed.chromeSection().caption().isVisible());
    EXPECT_EQ (chip.getHeight(), 24);
    EXPECT_EQ (chip.getCentreY(), anchor.getCentreY());
    // The chip may be narrower than the anchor, so it is only held inside it; the vertical centre
    // has to match exactly.
    EXPECT_GE (chip.getX(), anchor.getX());
    EXPECT_LE (chip.getRight(), anchor.getRight());
    // Twelve times 18 characters, far more than the anchor can hold, so the width limit decides.
    ed.chromeSection().showCaption (juce::String::repeatedString ("VERY LONG CAPTION ", 12));
    EXPECT_EQ (ed.chromeSection().caption().getWidth(), anchor.getWidth()) << "never wider than its anchor";
}

TEST (EditorLayout, PagesShareTheHeaderAndFooter)
{
    struct Case
    {
        const char* name;
        editor::Page page;
        bool drawer, pads;
        // An empty rectangle means the page does not have that region.
        R machineBand, soundBand, content, recordBar;
    };
    // The bands must meet without gaps. On the pattern page 44 + 140 = 184, 184 + 286 = 470 and
    // 470 + 138 = 608, where the footer starts. The pads' record bar takes 30 from the top of the
    // content, 286 to 256. The mixer's drawer lies over the lower 210 of the content, which keeps
    // its size.
    const Case cases[] = {
        { "pattern", editor::Page::pattern, false, false, { 0, 44, 1100, 140 }, { 0, 470, 1100, 138 }, { 0, 184, 1100, 286 }, {} },
        { "pattern with pads", editor::Page::pattern, false, true, { 0, 44, 1100, 140 }, { 0, 470, 1100, 138 }, { 0, 214, 1100, 256 }, { 0, 184, 1100, 30 } },
        { "mixer", editor::Page::mixer, false, false, {}, {}, { 0, 128, 1100, 480 }, {} },
        { "mixer with drawer", editor::Page::mixer, true, false, {}, { 0, 398, 1100, 210 }, { 0, 128, 1100, 480 }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editorlayout::Inputs in;
        in.page = c.page;
        in.mixerDrawerOpen = c.drawer;
        in.padsView = c.pads;
        const auto r = editorlayout::compute (in);
        EXPECT_EQ (r.header, R (0, 0, 1100, 44));
        EXPECT_EQ (r.footer, R (0, 608, 1100, 60));
        EXPECT_EQ (r.machineBand, c.machineBand);
        EXPECT_EQ (r.soundBand, c.soundBand);
        EXPECT_EQ (r.content, c.content);
        EXPECT_EQ (r.recordBar, c.recordBar);
        EXPECT_EQ (r.autoMixBar, c.page == editor::Page::mixer ? R (0, 44, 1100, 84) : R());
    }
}

TEST (EditorScale, ClampsAndStepsWrapAroundTheFourSteps)
{
    EXPECT_FLOAT_EQ (editorscale::clampScale (0.5f), 1.0f);
    EXPECT_FLOAT_EQ (editorscale::clampScale (3.0f), 2.0f);
    // NaN compares false with everything, so a plain range check need not catch it; it has to end
    // at the smallest scale.
    EXPECT_FLOAT_EQ (editorscale::clampScale (std::numeric_limits<float>::quiet_NaN()), 1.0f);
    struct Case
    {
        float from;
        bool smaller;
        float to;
    };
    // A scale between steps counts from the nearest one: 1.4 is taken as 1.5, so larger gives
    // 1.75. Halfway, 1.125 counts as 1.0, so larger gives 1.25 and smaller wraps to 1.75.
    const Case cases[] = { { 1.75f, false, 1.0f }, { 1.0f, true, 1.75f }, { 1.4f, false, 1.75f },
                           { 1.125f, false, 1.25f }, { 1.125f, true, 1.75f }, { 2.0f, false, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.smaller ? " smaller" : " larger"));
        EXPECT_FLOAT_EQ (editorscale::nextStep (c.from, c.smaller), c.to);
    }
}

TEST (EditorScale, HostAndUserScaleMultiplyAndTheLogicalSizeStays)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setScaleFactor (1.5f);
    ed.applyUiScale (1.25f, false);
    // 1.5 from the host times 1.25 from the user is 1.875. Only the transform grows; bounds and
    // regions below stay in logical units.
    EXPECT_NEAR (juce::Component::getApproximateScaleFactorForComponent (&ed), 1.875f, 1e-5f);
    EXPECT_EQ (ed.getLocalBounds(), R (0, 0, 1100, 668));
    EXPECT_EQ (ed.layoutRegions().footer, R (0, 608, 1100, 60));
    EXPECT_EQ (ed.resizeGrip().getBounds(), R (1078, 648, 18, 18));
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, 1.5f) << "not remembered";
    ed.stepUiScale (false);
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.5f);
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, 1.5f);
    // The flag asks for the scale to be kept, and what is kept is the clamped 2.0, not the 3.0
    // asked for.
    ed.applyUiScale (3.0f, true);
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, 2.0f);

    // The next window opens at the kept scale, on a screen with room for it.
    test::ScopedScreen screen (3840, 2160);
    // At 2.0 the window needs 2200 by 1336, which the screen set up above can hold, so its size
    // does not limit the scale.
    rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor()));
    EXPECT_FLOAT_EQ (rig.ed().interfaceScale(), 2.0f);
}

TEST (EditorSurfaces, PixelScaleOfAHiddenComponentIsItsOwnClamped)
{
    struct Case
    {
        float transform, expected;
    };
    for (const auto& c : { Case { 1.0f, 1.0f }, Case { 1.875f, 1.875f }, Case { 20.0f, 8.0f }, Case { 0.1f, 0.5f } })
    {
        SCOPED_TRACE (c.transform);
        juce::Component parent, child;
        parent.addAndMakeVisible (child);
        // The transform sits on the parent while the child is measured, so inherited scaling has
        // to count. The result is held between 0.5 and 8.
        parent.setTransform (juce::AffineTransform::scale (c.transform));
        EXPECT_NEAR (editor::pixelScaleOf (child), c.expected, 1e-4f);
    }
}

TEST (EditorSurfaces, ResizeGripDragsAndLabel)
{
    // Movement right and down enlarges, and the two add up: 100 right with 100 up cancels out and
    // leaves 1.25.
    EXPECT_FLOAT_EQ (DuskerEditor::ResizeGrip::dragScale (1.25f, 100, -100), 1.25f);
    EXPECT_FLOAT_EQ (DuskerEditor::ResizeGrip::dragScale (1.0f, 550, 550), 2.0f);
    EXPECT_EQ (DuskerEditor::ResizeGrip::labelFor (1.25f), "125%  RESIZE");

    DuskerEditor::ResizeGrip grip;
    grip.setBounds (0, 0, 18, 18);
    // The grip stands alone, with no editor to ask, and the press is the moment it takes its
    // starting scale.
    grip.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, &grip, &grip, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_FLOAT_EQ (grip.startScale, 1.0f) << "without a scale source a drag starts from 1.0";
}
