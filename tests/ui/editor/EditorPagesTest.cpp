// Page switching with its slide, the side panel's modes and the scrim.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorPages, SwitchingSlidesBetweenPicturesAndResetsTransientState)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPage (editor::Page::pattern);
    EXPECT_FALSE (ed.transition().isVisible()) << "the shown page: nothing happens";

    ed.chromeSection().showCaption ("ROLLED");
    // Gives the switch a held pad key to release; the assertion proves it was held, so the zero
    // masks below mean something.
    ed.keyPressed (juce::KeyPress ('z', {}, 'z'));
    ASSERT_NE (ed.heldPadKeyMask(), 0u);
    rig.p().setRecording (true);
    ed.setPage (editor::Page::mixer);
    EXPECT_EQ (ed.pageNow(), editor::Page::mixer);
    EXPECT_TRUE (ed.transition().isRunning());
    EXPECT_TRUE (ed.transition().isVisible());
    // The slide spans y 44 to 608 across the full width, which includes the machine band at 44 to
    // 184.
    EXPECT_EQ (ed.transition().getBounds(), juce::Rectangle<int> (0, 44, 1100, 564));
    EXPECT_TRUE (ed.chromeSection().caption().getText().isEmpty());
    EXPECT_EQ (ed.heldPadKeyMask(), 0u);
    EXPECT_EQ (fieldsOf (rig.p()).padInput.heldPadMask(), 0u);
    EXPECT_FALSE (fieldsOf (rig.p()).recorder.isRecording()) << "entering the mixer stops recording";
    EXPECT_TRUE (ed.layoutRegions().machineBand.isEmpty());

    // A second switch during the slide starts over from fresh pictures.
    ed.setPage (editor::Page::pattern);
    EXPECT_TRUE (ed.transition().isRunning());
    // No tick runs between the switches and the rig's clock is stepped by hand, so the restarted
    // slide stands at exactly 0.
    EXPECT_FLOAT_EQ (ed.transition().slideValue(), 0.0f);
    EXPECT_EQ (ed.layoutRegions().machineBand, juce::Rectangle<int> (0, 44, 1100, 140));
}

TEST (EditorPages, AskingForTheShownPanelClosesIt)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::soundBrowser);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser);
    ed.setPanel (editor::Panel::soundBrowser);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    ed.setPanel (editor::Panel::savedTakes);
    ed.setPanel (editor::Panel::grooves);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::grooves);
    ed.setPanel (editor::Panel::reselectLane);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none) << "mode 1 is a request, never stored";
    ed.setPanel (editor::Panel::soundBrowser);
    ed.setPage (editor::Page::mixer);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none) << "a library browser closes for the mixer page";
}

TEST (EditorPages, AMutedMasterDimsAllButMuteExceptDuringASlide)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    // Layout regions serve as snapshot pixel positions below, so the scale is set to 1 before they
    // are read.
    ed.applyUiScale (1.0f, false);
    const auto mute = ed.layoutRegions().mute;
    ASSERT_FALSE (mute.isEmpty());
    const juce::Point<int> page { 550, 300 }, key = mute.getCentre();
    const auto before = test::snapshot (ed);

    auto master = rig.p().masterSettings();
    master.masterMute = true;
    rig.p().setMasterSettings (master);
    rig.tick();
    const auto muted = test::snapshot (ed);
    const auto ground = before.getPixelAt (page.x, page.y), dimmed = muted.getPixelAt (page.x, page.y);
    // Moving 0.52 of the way to black leaves 48% of each channel: 200 becomes 96.
    EXPECT_TRUE (test::near (dimmed, ground.interpolatedWith (juce::Colours::black, 0.52f), 4))
        << "page " << ground.toString() << " became " << dimmed.toString();
    // With a brightness of 0.5 before, MUTE must keep at least 0.43; under the dimming it would
    // have about 0.24.
    EXPECT_GE (muted.getPixelAt (key.x, key.y).getBrightness() + 0.02f, before.getPixelAt (key.x, key.y).getBrightness() * 0.9f)
        << "MUTE itself stays undimmed";

    ed.setPage (editor::Page::mixer);
    // Taken without a tick, so the slide is still running. The probed pixel at y 40 lies above the
    // slide's area, which starts at 44, so the page change does not cover it.
    const auto sliding = test::snapshot (ed);
    ASSERT_TRUE (ed.transition().isRunning());
    EXPECT_TRUE (test::near (sliding.getPixelAt (4, 40), before.getPixelAt (4, 40), 4)) << "no dimming while the pages slide";
    // The same pixel did darken in the muted picture without a slide, so the match above shows the
    // dimming was left out.
    EXPECT_FALSE (test::near (muted.getPixelAt (4, 40), before.getPixelAt (4, 40), 4));
}

TEST (EditorSurfaces, ScrimDimsLightlyOrDensely)
{
    DuskerEditor::OverlayScrim scrim;
    scrim.setBounds (0, 0, 20, 20);
    int clicks = 0;
    scrim.onClick = [&] { ++clicks; };
    for (const bool dense : { false, true })
    {
        scrim.dense = dense;
        const auto image = test::paintInto (20, 20, [&] (juce::Graphics& g) { scrim.paint (g); });
        // One step of 8-bit alpha is about 0.004, so 0.01 allows for rounding yet tells the two
        // strengths apart.
        EXPECT_NEAR (image.getPixelAt (5, 5).getFloatAlpha(), dense ? 0.94f : 0.38f, 0.01f);
    }
    // The press alone counts as the click; no release is sent.
    scrim.mouseDown (test::mouseAt (scrim, 4, 4));
    EXPECT_EQ (clicks, 1);
}
