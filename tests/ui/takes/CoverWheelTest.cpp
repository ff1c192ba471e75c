// The cover colour wheel: the hue of a press's direction, drags that preview and a release
// that commits, arrow keys that step round the ring, and where the wheel opens.
#include "../UiTestSupport.h"
#include "ui/takes/CoverWheel.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// An open wheel at hue 0.5 that records its previews and commits. The parent is declared first, so
// the wheel is destroyed before the component that holds it.
struct WheelRig
{
    WheelRig()
    {
        parent.setBounds (0, 0, 1100, 668);
        parent.addChildComponent (wheel);
        wheel.onHueChange = [this] (float h) { changes.push_back (h); };
        wheel.onHueCommit = [this] (float h) { commits.push_back (h); };
        wheel.openBeside ({ 300, 300, 20, 20 }, { 100, 200, 240, 300 }, 0.5f);
    }
    // Hue 0 is straight up and grows clockwise, so 0.25 lies to the right. The radius of 71 is the
    // middle of a ring from 62 to 80. Rounding to whole pixels shifts the hue by less than 0.002,
    // well within the tests' 0.01.
    juce::Point<int> onRing (float hue) const
    {
        const auto c = wheel.getSlab().toFloat().getCentre();
        const float a = hue * juce::MathConstants<float>::twoPi;
        return juce::Point<float> (c.x + std::sin (a) * 71.0f, c.y - std::cos (a) * 71.0f).roundToInt();
    }
    juce::Component parent;
    CoverWheel wheel;
    std::vector<float> changes, commits;
};
} // namespace

TEST (CoverWheel, APressPicksTheHueOfItsDirectionAndTheReleaseCommits)
{
    struct Case
    {
        float target, hue;
    };
    const Case cases[] = { { 0.0f, 0.0f }, { 0.25f, 0.25f }, { 0.5f, 0.5f }, { 0.75f, 0.75f }, { 0.125f, 0.125f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        // A fresh rig for each case starts at hue 0.5. That is why a press at 0.5 reports no
        // change, while its release commits all the same.
        WheelRig rig;
        const auto p = rig.onRing (c.target);
        rig.wheel.mouseDown (test::mouseAt (rig.wheel, p.x, p.y));
        EXPECT_NEAR (rig.wheel.hue, c.hue, 0.01f);
        rig.wheel.mouseUp (test::mouseAt (rig.wheel, p.x, p.y));
        ASSERT_EQ (rig.commits.size(), 1u);
        EXPECT_NEAR (rig.commits[0], c.hue, 0.01f);
        // The same direction again changes nothing.
        EXPECT_EQ (rig.changes.size(), c.hue == 0.5f ? 0u : 1u);
    }
}

TEST (CoverWheel, DragsPreviewAndADragEndingOutsideStillCommits)
{
    WheelRig rig;
    const auto start = rig.onRing (0.1f);
    // Later events are made from this one, so they keep the press they belong to and differ in
    // position alone.
    const auto down = test::mouseAt (rig.wheel, start.x, start.y);
    rig.wheel.mouseDown (down);
    for (float h : { 0.2f, 0.3f, 0.4f })
    {
        const auto p = rig.onRing (h);
        rig.wheel.mouseDrag (down.withNewPosition (p.toFloat()));
    }
    // One change for the press and one for each of the three moves; none of them commits.
    EXPECT_EQ (rig.changes.size(), 4u);
    EXPECT_TRUE (rig.commits.empty());
    // Far outside the slab but level with its centre. The distance plays no part, so the direction
    // alone gives 0.25.
    const auto outside = juce::Point<float> (1000.0f, (float) rig.wheel.getSlab().getCentreY());
    rig.wheel.mouseDrag (down.withNewPosition (outside));
    rig.wheel.mouseUp (down.withNewPosition (outside));
    ASSERT_EQ (rig.commits.size(), 1u);
    EXPECT_NEAR (rig.commits[0], 0.25f, 1e-3f); // straight to the right
}

TEST (CoverWheel, ArrowKeysStepRoundTheRingInSeventyTwoSteps)
{
    WheelRig rig;
    // Written straight to the field, which calls neither callback, so the counts below belong to
    // the keys.
    rig.wheel.hue = 0.0f;
    EXPECT_TRUE (rig.wheel.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    // One step is 1 / 72. Going below zero wraps round to 71 / 72 = 0.9861, and the right key has
    // to wrap back to 0 rather than stop at 1.
    EXPECT_NEAR (rig.wheel.hue, 71.0f / 72.0f, 1e-5f);
    EXPECT_TRUE (rig.wheel.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_NEAR (rig.wheel.hue, 0.0f, 1e-5f);
    EXPECT_EQ (rig.changes.size(), 2u);
    // A key press has no release to wait for, so each step previews and commits at once.
    EXPECT_EQ (rig.commits.size(), 2u);
    // A key the wheel does not use is left unhandled, free for other components.
    EXPECT_FALSE (rig.wheel.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (rig.wheel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (rig.wheel.isVisible());
    EXPECT_EQ (rig.commits.size(), 2u); // closing commits nothing
}

TEST (CoverWheel, OpensBesideTheCardLevelWithTheSwatch)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> swatch, card;
        float hue;
        juce::Rectangle<int> slab;
        int side, arrow;
        float startHue;
    };
    // The slab stands 12 pixels from the card and is centred on the swatch: x = 340 + 12 = 352, y
    // = 310 - 98 = 212. At the right edge 940 + 12 + 196 = 1148 exceeds the parent's 1100, so it
    // moves to the left, 700 - 12 - 196 = 492. At the top and bottom it keeps 8 pixels of margin,
    // and the last arrow stops 20 pixels above the slab's end, 660 - 20 = 640. Hues wrap, so 1.25
    // opens as 0.25.
    const Case cases[] = {
        { "right of the card", { 300, 300, 20, 20 }, { 100, 200, 240, 300 }, 0.5f, { 352, 212, 196, 196 }, Popover::arrowLeft, 310, 0.5f },
        { "near the right edge", { 900, 300, 20, 20 }, { 700, 200, 240, 300 }, 1.25f, { 492, 212, 196, 196 }, Popover::arrowRight, 310, 0.25f },
        { "near the top", { 300, 20, 20, 20 }, { 100, 0, 240, 300 }, -1.0f, { 352, 8, 196, 196 }, Popover::arrowLeft, 30, 0.0f },
        { "near the bottom", { 300, 640, 20, 20 }, { 100, 400, 240, 260 }, 0.3f, { 352, 464, 196, 196 }, Popover::arrowLeft, 640, 0.3f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WheelRig rig;
        rig.wheel.openBeside (c.swatch, c.card, c.hue);
        EXPECT_EQ (rig.wheel.getSlab(), c.slab);
        EXPECT_EQ (rig.wheel.getArrowSide(), c.side);
        EXPECT_EQ (rig.wheel.getArrowPos(), c.arrow);
        EXPECT_FLOAT_EQ (rig.wheel.hue, c.startHue);
        EXPECT_FLOAT_EQ (rig.wheel.getProgress(), 1.0f);
    }
}

TEST (CoverWheel, TheRingShowsItsHuesAndTheCentreTheChosenOne)
{
    const auto image = test::paintInto (200, 200, [] (juce::Graphics& g)
                                        { paintColourWheel (g, { 100.0f, 100.0f }, 80.0f, 18.0f, 0.33f, false); });
    // The first point is 71 pixels above the centre, in the middle of the ring, where the hue is
    // 0. Its tolerance is wider because the colour changes along the ring, while the disc has a
    // single one.
    const auto top = image.getPixelAt (100, 29), centre = image.getPixelAt (100, 100);
    EXPECT_TRUE (test::near (top, juce::Colour::fromHSV (0.0f, 0.78f, 0.9f, 1.0f), 12));
    EXPECT_TRUE (test::near (centre, juce::Colour::fromHSV (0.33f, 0.78f, 0.9f, 1.0f), 3));
    EXPECT_EQ (image.getPixelAt (100, 100 - 50).getAlpha(), 0); // between the disc (48) and the ring (62)
}
