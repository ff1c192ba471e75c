// The pad view alone: where its twelve pads lie, which are lane pads and which add pads, how
// hard a press plays by its height, the glow's hold and fade, its hints and its picture.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/PadView.h"

using namespace dusker;

namespace
{
// A pad view on its own lanes, with its callbacks writing what they receive into lists the tests
// read. The callbacks capture this and the view points at the lanes member, so a rig must stay
// where it was built and not be copied.
struct PadRig
{
    explicit PadRig (int laneCount, int w = 300, int h = 200)
    {
        for (int i = 0; i < laneCount; ++i)
        {
            auto lane = makeLane (i % 2 == 0 ? Role::kick : Role::snare);
            lane.name = "SOUND " + juce::String (i + 1);
            lanes.push_back (lane);
        }
        // The view holds a pointer, not a copy, so a test can change a lane afterwards and the
        // next paint sees it. The lanes are declared before the view and so outlive it.
        view.lanes = &lanes;
        view.setBounds (0, 0, w, h);
        view.onPadDown = [this] (int lane, float v) { downs.push_back ({ lane, v }); };
        view.onPadUp = [this] (int lane) { ups.push_back (lane); };
        view.onAddLane = [this] (juce::Rectangle<int> b) { addLanes.push_back (b); };
        view.onLaneMenu = [this] (int lane, juce::Rectangle<int>) { menus.push_back (lane); };
        view.onHint = [this] (const juce::String& t) { hints.add (t); };
    }
    // The fraction runs from 0 at the pad's top to 1 at its bottom. A rectangle's bottom edge lies
    // outside it, so the press is held to the last row inside; the release is not, and at 1.0
    // lands just below the pad.
    void press (int pad, float fraction, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto b = view.padBounds (pad);
        const int y = b.getY() + juce::roundToInt (fraction * (float) b.getHeight());
        view.mouseDown (test::mouseAt (view, b.getCentreX(), std::min (y, b.getBottom() - 1), mods));
        view.mouseUp (test::mouseAt (view, b.getCentreX(), y, mods));
    }

    std::vector<Lane> lanes;
    PadView view;
    std::vector<std::pair<int, float>> downs;
    std::vector<int> ups, menus;
    std::vector<juce::Rectangle<int>> addLanes;
    juce::StringArray hints;
};
} // namespace

TEST (PadView, TwelvePadsInFourColumnsFromTheBottomRowUp)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> pad0, pad5, pad11;
    };
    // Pad 5 is the second column of the second row from the bottom. At 300 x 200 pads are 52 x 50
    // with 9 px gaps, so its x is 32 + 61 = 93 and its y is 134 - 59 = 75.
    const Case cases[] = {
        { 300, 200, { 32, 134, 52, 50 }, { 93, 75, 52, 50 }, { 215, 16, 52, 50 } },
        { 1100, 256, { 32, 171, 252, 68 }, { 293, 94, 252, 68 }, { 815, 17, 252, 68 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        PadRig rig (3, c.w, c.h);
        EXPECT_EQ (rig.view.padBounds (0), c.pad0);
        EXPECT_EQ (rig.view.padBounds (5), c.pad5);
        EXPECT_EQ (rig.view.padBounds (11), c.pad11);
        EXPECT_EQ (rig.view.padAt (c.pad11.getCentre()), c.pad11.isEmpty() ? -1 : 11);
    }
    PadRig tiny (3, 40, 20);
    for (int pad = 0; pad < PadView::padCount; ++pad)
        EXPECT_TRUE (tiny.view.padBounds (pad).isEmpty()) << "a view too small has no pads to press";
    EXPECT_EQ (tiny.view.padAt ({ 20, 10 }), -1);

    PadRig rig (3);
    EXPECT_EQ (rig.view.padAt ({ 5, 5 }), -1);
    // Pad 0 ends at x = 84 and pad 1 begins at 93, so 88 falls between them.
    EXPECT_EQ (rig.view.padAt ({ 32 + 52 + 4, 150 }), -1) << "the gap between pads is no pad";
    // The keys follow the pads' order: the keyboard's lower letter row plays the bottom pads, and
    // the rows above go up with them.
    EXPECT_EQ (juce::String (padKeyCodes, 12), "ZXCVASDFQWER");
}

TEST (PadView, LanePadsPlayByHeightAndAddPadsOfferALane)
{
    PadRig rig (5);
    struct Case
    {
        float fraction;
        float velocity;
    };
    // Velocity rises in a straight line from 0.55 at the top to 1.0 at the bottom: halfway gives
    // 0.55 + 0.45 x 0.5 = 0.775.
    for (const auto& c : { Case { 0.0f, 0.55f }, Case { 0.5f, 0.775f }, Case { 1.0f, 1.0f } })
    {
        SCOPED_TRACE (c.fraction);
        rig.downs.clear();
        rig.press (2, c.fraction);
        ASSERT_EQ (rig.downs.size(), 1u);
        EXPECT_EQ (rig.downs[0].first, 2);
        // The lowest press gets a wider tolerance because it lands on row 49 of 50: 0.55 + 0.45 x
        // 0.98 = 0.991, not quite 1.0.
        EXPECT_NEAR (rig.downs[0].second, c.velocity, c.fraction == 1.0f ? 0.01f : 1.0e-4f);
        // The release belongs to the pad that was pressed, even when the pointer has slipped off
        // its lower edge.
        EXPECT_EQ (rig.ups.back(), 2);
    }
    EXPECT_FLOAT_EQ (PadView::velocityAt ({ 0, 10, 40, 0 }, 30), 1.0f) << "a pad without height plays full";

    // Pad 7 of five lanes is an add pad: a click offers a lane beside it, a right click nothing.
    rig.press (7, 0.5f);
    ASSERT_EQ (rig.addLanes.size(), 1u);
    EXPECT_EQ (rig.addLanes[0], rig.view.padBounds (7));
    rig.press (7, 0.5f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (rig.addLanes.size(), 1u);

    // A right click on a lane pad opens its menu and plays nothing.
    const auto before = rig.downs.size();
    rig.press (4, 0.5f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (rig.menus, std::vector<int> { 4 });
    EXPECT_EQ (rig.downs.size(), before);
    EXPECT_EQ (rig.view.getPressedPad(), -1);
}

TEST (PadView, GlowsHoldThenFadeAndAWeakerFlashNeverCutsABrighterOne)
{
    // The glow holds its full level for 60 ms, then fades over its 200 ms duration. At 160 ms half
    // the fade is gone, and 0.5 to the power 1.6 gives 0.3299; at 260 ms it is dark.
    PadGlow glow { 0, 1.0f, 200.0f };
    struct Case
    {
        int age;
        float level;
    };
    for (const auto& c : { Case { 0, 1.0f }, Case { 60, 1.0f }, Case { 160, 0.3299f }, Case { 260, 0.0f } })
    {
        glow.elapsedMs = c.age;
        EXPECT_NEAR (glow.level(), c.level, 1.0e-3f) << c.age;
    }
    EXPECT_FLOAT_EQ (PadGlow {}.level(), 0.0f) << "a fresh glow is dark";

    PadRig rig (3);
    rig.press (1, 1.0f);
    EXPECT_NEAR (rig.view.glow (1).level(), 1.0f, 0.01f);
    // A press lights the pad at its velocity, here about 0.991, and the duration falls just short
    // of 280 ms for the same reason, hence the loose tolerances.
    EXPECT_NEAR (rig.view.glow (1).durationMs, 280.0f, 1.5f);
    rig.view.flashPad (1, 0.5f, false); // a played hit at 0.5 lights 0.225: below the press
    EXPECT_NEAR (rig.view.glow (1).level(), 1.0f, 0.01f);
    rig.view.flashPad (2, 0.5f, false);
    EXPECT_FLOAT_EQ (rig.view.glow (2).level(), 0.225f);
    rig.view.flashPad (2, 0.0f, true);
    // Pads run from 0 to 11, so 12 is the first index that must be ignored.
    rig.view.flashPad (12, 1.0f, true);
    EXPECT_FLOAT_EQ (rig.view.glow (2).level(), 0.225f) << "nothing for no level or no pad";

    EXPECT_TRUE (rig.view.stepFlashes (60));
    EXPECT_NEAR (rig.view.glow (1).level(), 1.0f, 0.01f) << "held for 60 ms";
    // Pad 1 is now 160 ms old: 100 of its 280 ms of fade have passed, leaving about 0.49. The
    // return value tells whether any pad is still lit.
    EXPECT_TRUE (rig.view.stepFlashes (100));
    EXPECT_LT (rig.view.glow (1).level(), 0.6f);
    EXPECT_FALSE (rig.view.stepFlashes (1000)) << "all faded";
    EXPECT_FALSE (rig.view.stepFlashes (16));
}

TEST (PadView, HintsChangeOnlyBetweenPadsAndThePicturePaintsLanesAndAddPads)
{
    PadRig rig (5);
    const auto lanePad = rig.view.padBounds (0).getCentre(), addPad = rig.view.padBounds (9).getCentre();
    rig.view.mouseMove (test::mouseAt (rig.view, lanePad.x, lanePad.y));
    // Still inside the same pad, so this move must add no hint.
    rig.view.mouseMove (test::mouseAt (rig.view, lanePad.x, lanePad.y + 8));
    rig.view.mouseMove (test::mouseAt (rig.view, addPad.x, addPad.y));
    rig.view.mouseMove (test::mouseAt (rig.view, 2, 2));
    rig.view.mouseExit (test::mouseAt (rig.view, 2, 2));
    // Four hints, the last two empty: one from moving off the pads and one from leaving the view.
    // A single empty hint would end the text with one bar, not two.
    EXPECT_EQ (rig.hints.joinIntoString ("|"), "LOWER ON PAD = HARDER HIT|ADD A LANE||");

    // The selected pad and the muted lane are set so the snapshot also paints those states; the
    // colours checked are those of pads 0 and 9.
    rig.view.selectedPad = 1;
    rig.lanes[3].muted = true;
    const auto image = test::snapshot (rig.view);
    // Samples one pixel in from the pad's left edge at mid-height, where a lane pad carries its
    // colour stripe.
    const auto colourOf = [&] (int pad) { return image.getPixelAt (rig.view.padBounds (pad).getX() + 1, rig.view.padBounds (pad).getCentreY()); };
    EXPECT_TRUE (test::near (colourOf (0), juce::Colour (rig.lanes[0].colour), 40)) << "the lane's stripe";
    EXPECT_FALSE (test::near (colourOf (9), juce::Colour (rig.lanes[0].colour), 40)) << "an add pad has none";
    EXPECT_TRUE (test::near (image.getPixelAt (2, 2), juce::Colour (0xff15100a)));
}
