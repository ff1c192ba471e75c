/*
 * Drives three small editor widgets directly, without a window or a running message loop: a pop-up
 * offer tied to one sound id, a layer that takes hits only within a band of y values, and a
 * button. A rig replaces the offer's clock and calls its timer callback by hand, so fades, hover
 * delays and time-outs are exact. Mouse events go straight to the handlers, and results come back
 * through callbacks the tests install.
 */
#include <gtest/gtest.h>
#include "ui/editor/shell/CollectionOffer.h"

using namespace dusker;
using editor::CollectionOffer;

namespace
{
struct OfferRig
{
    OfferRig()
    {
        parent.setBounds (0, 0, 600, 400);
        parent.addChildComponent (offer);
        offer.nowMs = [this] { return now; };
        offer.onPick = [this] (juce::Rectangle<int> b, const juce::String& id) { picked.add (id); pickedAt = b; };
    }
    // Declared before offer, so the offer is destroyed first and leaves a parent that still
    // exists.
    juce::Component parent;
    CollectionOffer offer;
    double now = 1000.0;
    juce::StringArray picked;
    juce::Rectangle<int> pickedAt;

    void step (double ms)
    {
        // The clock moves before the tick, because the callback measures elapsed time through
        // nowMs.
        now += ms;
        offer.timerCallback();
    }
};
} // namespace

TEST (CollectionOffer, PlacesItselfInsideTheParentAndTheClip)
{
    struct Case { const char* name; juce::Rectangle<int> anchor, clip, expected; };
    // The right edge lies 10 px past the anchor's and the top 6 px under its bottom: x = 240 + 10
    // - 196 = 54, y = 120 + 6 = 126. With the anchor at y = 350 the 48 px box would end at 424,
    // past the parent's 400, so it goes above: 350 - 6 - 48 = 296.
    const Case cases[] = {
        { "below the anchor", { 200, 100, 40, 20 }, {}, { 240 - 186, 126, 196, 48 } },
        { "near the bottom: above", { 200, 350, 40, 20 }, {}, { 54, 350 - 54, 196, 48 } },
        { "near the right: pushed left", { 560, 100, 30, 20 }, {}, { 600 - 8 - 196, 126, 196, 48 } },
        { "a zero clip is ignored", { 200, 100, 40, 20 }, { 0, 0, 0, 50 }, { 54, 126, 196, 48 } },
        { "a clip that misses: empty area", { 200, 100, 40, 20 }, { 700, 700, 50, 50 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OfferRig rig;
        rig.offer.showFor (c.anchor, "p:a", c.clip);
        if (c.expected.isEmpty())
            EXPECT_TRUE (rig.offer.getBounds().isEmpty());
        else
            EXPECT_EQ (rig.offer.getBounds(), c.expected);
        rig.offer.dismiss();
    }
}

TEST (CollectionOffer, FadesInRestingPicksAndTimeHidesIt)
{
    OfferRig rig;
    rig.offer.showFor ({ 200, 100, 40, 20 }, "p:a", {});
    EXPECT_TRUE (rig.offer.isVisible());
    rig.step (60);
    EXPECT_NEAR (rig.offer.getAlpha(), 0.5f, 0.01f);
    rig.step (60);
    EXPECT_FLOAT_EQ (rig.offer.getAlpha(), 1.0f);

    const auto e = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &rig.offer, &rig.offer, juce::Time(), {}, juce::Time(), 1, false);
    rig.offer.mouseEnter (e);
    rig.step (200);
    rig.offer.mouseExit (e); // left early: no pick
    rig.step (100);
    rig.offer.mouseEnter (e); // back: the 300 ms start again
    // The two visits of 200 and 250 ms add up to more than 300, so a pick here would mean the
    // first one was still counted.
    rig.step (250);
    EXPECT_TRUE (rig.picked.isEmpty());
    rig.step (60);
    EXPECT_EQ (rig.picked, juce::StringArray ({ "p:a" }));
    EXPECT_FALSE (rig.offer.isVisible());
    EXPECT_TRUE (rig.offer.soundId().isEmpty());

    rig.offer.showFor ({ 200, 100, 40, 20 }, "p:b", {});
    // No hovering this time: the offer runs out 4000 ms after it was shown, without reporting a
    // pick.
    rig.step (3999);
    EXPECT_TRUE (rig.offer.isVisible());
    rig.step (2);
    EXPECT_FALSE (rig.offer.isVisible());
    rig.offer.pick(); // dismissed: nothing to pick
    EXPECT_EQ (rig.picked.size(), 1);
}

TEST (LibraryCatcher, CatchesOnlyItsBandAndNeverDuringADrag)
{
    editor::LibraryCatcher catcher;
    bool dragging = false;
    catcher.isDragging = [&] { return dragging; };
    catcher.bandTop = 300;
    catcher.bandBottom = 608;
    // Inside the band, but catching is still off by default.
    EXPECT_FALSE (catcher.hitTest (10, 400));
    catcher.catching = true;
    struct Case { int y; bool hit; };
    for (const auto& c : { Case { 299, false }, Case { 300, true }, Case { 607, true }, Case { 608, false } })
        EXPECT_EQ (catcher.hitTest (5000, c.y), c.hit) << c.y;
    dragging = true;
    EXPECT_FALSE (catcher.hitTest (10, 400));
}

TEST (ExtractButton, HintsAndClicksAndPaintsItsActiveState)
{
    editor::ExtractButton key;
    key.setBounds (0, 0, 140, 30);
    juce::String hint = "unset";
    int clicks = 0;
    bool active = false;
    key.onHint = [&] (juce::String t) { hint = t; };
    key.onClick = [&] { ++clicks; };
    key.isActive = [&] { return active; };
    const auto e = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &key, &key, juce::Time(), {}, juce::Time(), 1, false);
    key.mouseEnter (e);
    EXPECT_EQ (hint, "CHOP A BREAK INTO DRUM SOUNDS");
    key.mouseDown (e);
    EXPECT_EQ (clicks, 1);
    key.mouseExit (e);
    EXPECT_EQ (hint, "");

    const auto cornerOf = [&] {
        // The image starts transparent, so the alpha read back is the button's own paint. isActive
        // is asked while painting, so flipping the flag between two calls is enough.
        juce::Image image (juce::Image::ARGB, 140, 30, true);
        juce::Graphics g (image);
        key.paintEntireComponent (g, true);
        return image.getPixelAt (6, 15);
    };
    const auto idle = cornerOf();
    active = true;
    const auto on = cornerOf();
    EXPECT_GT (on.getAlpha(), idle.getAlpha()); // ink at 0.9 while chopping, 0.055 otherwise
}
