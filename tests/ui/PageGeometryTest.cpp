/*
 * Checks the layout arithmetic of several pages by calling free functions with literal sizes and
 * comparing the rectangles, ranges and hits they return. No component is built, and the tests
 * share no state, so they can run in any order. Expected widths that depend on text are measured
 * with the same font helpers rather than written as pixels. The last test instead paints into
 * small images and samples single pixels.
 */
#include "UiTestSupport.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/PageGeometry.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (PageGeometry, ChopStripWaveAndRange)
{
    // 24 px are kept free on each side: 600 - 2 * 24 = 552.
    EXPECT_EQ (chopgeom::waveArea (600, chopgeom::idle, 0, 0), juce::Rectangle<int> (24, 39, 552, 89));
    EXPECT_EQ (chopgeom::waveArea (600, chopgeom::recorded, 0.5f, 0).getHeight(), 59);
    EXPECT_EQ (chopgeom::waveArea (600, chopgeom::chopped, 0, 1.0f).getHeight(), 61);

    // A chop of 100 samples still zooms to 1024 samples, divided by the zoom divisor.
    EXPECT_DOUBLE_EQ (chopgeom::zoomSpan (100, 2.0), 512.0);
    // A negative chop length means there is no chop, and the span is then 1 rather than zero or
    // negative.
    EXPECT_DOUBLE_EQ (chopgeom::zoomSpan (-1, 2.0), 1.0);
    struct Case { const char* name; double whole, chop, centre, divisor; float zoom; double start, end; };
    // The zoomed window is three chops long: 1000 samples around 24000 give 22500 to 25500. Near
    // an end it slides instead of shrinking, so a centre of 100 gives 0 to 3000 and one of 47900
    // gives 45000 to 48000. With no chop the whole length shows even at full zoom.
    const Case cases[] = {
        { "no chop", 48000, -1, 0, 1, 1.0f, 0, 48000 },
        { "tiny break", 1, -1, 0, 1, 1.0f, 0, 1 },
        { "not zoomed", 48000, 1000, 24000, 1, 0.0f, 0, 48000 },
        { "fully zoomed", 48000, 1000, 24000, 1, 1.0f, 22500, 25500 },
        { "zoomed at the start", 48000, 1000, 100, 1, 1.0f, 0, 3000 },
        { "zoomed past the end", 48000, 1000, 47900, 1, 1.0f, 45000, 48000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = chopgeom::visibleRange (c.whole, c.chop, c.centre, c.divisor, c.zoom);
        EXPECT_NEAR (r.first, c.start, 1e-6);
        EXPECT_NEAR (r.second, c.end, 1e-6);
    }
    // A range of one sample does not divide by zero.
    const auto x = chopgeom::xForSample (10.0, { 10.0, 10.0 }, { 24, 39, 552, 89 });
    EXPECT_FLOAT_EQ (x, 28.0f);
    // The samples are drawn 4 px inside each side of the area, so the last one lands at 24 + 4 +
    // (552 - 8) = 572.
    EXPECT_FLOAT_EQ (chopgeom::xForSample (48000.0, { 0.0, 48000.0 }, { 24, 39, 552, 89 }), 24.0f + 4.0f + 544.0f);
}

TEST (PageGeometry, ChopStripKeys)
{
    EXPECT_TRUE (chopgeom::trimKeyBounds ({}).isEmpty());
    const auto trim = chopgeom::trimKeyBounds ({ 100, 50, 120, 80 });
    EXPECT_EQ (trim.getRight(), 210);
    EXPECT_EQ (trim.getY(), 90);
    // The keys are laid out from the right: the first ends 8 px inside the area's edge at 576, the
    // second 6 px to the left of it.
    const auto [done, reset] = chopgeom::zoomKeyBounds ({ 24, 39, 552, 89 });
    EXPECT_EQ (done.getRight(), 576 - 8);
    EXPECT_EQ (reset.getRight(), done.getX() - 6);
    EXPECT_EQ (reset.getHeight(), 22);

    const auto idle = chopgeom::sourceKeyBounds (600, chopgeom::idle, false, "DROP A BREAK", {}, {});
    EXPECT_EQ (idle.recordKey.getWidth(), idle.browseKey.getWidth());
    EXPECT_EQ (idle.recordKey.getRight() + 10, idle.browseKey.getX());
    EXPECT_EQ (idle.hoverArea.getY(), 42);
    EXPECT_EQ (idle.hoverArea.getBottom(), 99);
    // The retry key is sized from its label, and in this state the record key comes back empty so
    // that it can't be hit.
    const auto msg = chopgeom::sourceKeyBounds (600, chopgeom::message, false, "COULD NOT READ IT", "try again", "RETRY");
    EXPECT_EQ (msg.caption.getY(), 70);
    EXPECT_EQ (msg.retryKey.getWidth(), fonts::textWidth (fonts::bold (12.0f), "RETRY") + 26);
    EXPECT_TRUE (msg.recordKey.isEmpty());
    EXPECT_TRUE (chopgeom::sourceKeyBounds (600, chopgeom::recording, false, "X", {}, {}).title.isEmpty());
    EXPECT_EQ (chopgeom::sourceKeyBounds (600, chopgeom::idle, true, "DROP", {}, {}).title.getY(), 73);
}

TEST (PageGeometry, SoundBand)
{
    const juce::Point<int> band (400, 460);
    const auto last = bandgeom::tabBounds (2, false, band);
    EXPECT_EQ (last.getY(), 17);
    EXPECT_LE (last.getRight(), 352);
    // An index past the end is clamped to the last tab.
    EXPECT_EQ (bandgeom::tabBounds (9, false, band), last);
    EXPECT_EQ (bandgeom::tabBounds (0, true, band).getWidth(), fonts::textWidth (fonts::bold (12.0f), "ENVELOPE") + 19);
    EXPECT_EQ (bandgeom::waveBounds (true, band), juce::Rectangle<int> (64, 41, 598, 96));

    bandgeom::WaveGeometry geometry { 0, 100, 48000, 1, 1 };
    // The sample under the pointer stays put: x = 50 of 100 is position 0.5, so halving the width
    // gives a start of 0.5 - 0.5 * 0.5 = 0.25.
    auto view = bandgeom::zoomWaveBy ({ 0, 1 }, 2.0, 50.0, geometry);
    EXPECT_DOUBLE_EQ (view.width, 0.5);
    EXPECT_DOUBLE_EQ (view.start, 0.25);
    view = bandgeom::zoomWaveBy (view, 1.0e9, 50.0, geometry);
    // However large the factor, at least 24 samples stay in view.
    EXPECT_DOUBLE_EQ (view.width, 24.0 / 48000.0);
    // With an empty geometry there is nothing to divide by, and the start is left as it was.
    EXPECT_DOUBLE_EQ (bandgeom::zoomWaveBy ({ 0.1, 0.5 }, 2.0, 50.0, {}).start, 0.1);

    const auto blend = bandgeom::layerBlend ({ 0.5f, 0.5f, 1.0f }, { true, true, false }, { true, false, false }, { 0.3f, 0.2f, 0.9f });
    EXPECT_FLOAT_EQ (blend[0], 0.3f);
    EXPECT_FLOAT_EQ (blend[1], 0.35f);
    // A layer whose flags are both false gets nothing, although its two weights are 1.0 and 0.9.
    EXPECT_FLOAT_EQ (blend[2], 0.0f);
}

TEST (PageGeometry, DropTargetsInOrder)
{
    SoundDropLayout layout;
    layout.chopArea = { 0, 0, 100, 100 };
    // The chop area overlaps the main area on purpose, so a hit shows which is asked first. A
    // point that misses the round target falls through to the main one beneath.
    layout.chopTarget = SoundDropTarget { { 10, 10, 40, 40 }, true, 3 };
    layout.mainArea = { 0, 0, 400, 100 };
    layout.mainTargets = { { { 0, 0, 400, 100 }, false, 0, 1 } };
    layout.laneGroups = { { { 0, 100, 400, 50 }, { { { 0, 100, 200, 50 }, false, 1, 2, 1 } } } };
    // A round target 40 px wide is hit 20 px from its centre and missed at 21.
    EXPECT_EQ (dropTargetAt (layout, { 30, 50 })->kind, 3);
    EXPECT_EQ (dropTargetAt (layout, { 30, 51 })->kind, 0);
    EXPECT_EQ (dropTargetAt (layout, { 50, 120 })->layer, 1);
    // Inside the lane group, but to the right of its only target, which ends at x = 200.
    EXPECT_EQ (dropTargetAt (layout, { 300, 120 }), nullptr);
}

TEST (PageGeometry, TakesGridToursAndGroups)
{
    EXPECT_EQ (takesgeom::gridColumns (500), 4);
    EXPECT_EQ (takesgeom::gridColumns (0), 1);
    // Five cells in four columns need two rows. Three gaps of 12 px leave (500 - 36) / 4 = 116 px
    // per cell, a row takes 116 + 50 = 166, and the gap after the last row is dropped: 2 * 166 -
    // 12 = 320.
    EXPECT_EQ (takesgeom::gridContentHeight (500, 5), 2 * ((500 - 36) / 4 + 50) - 12);
    EXPECT_EQ (takesgeom::gridContentHeight (500, 0), 0);
    const auto ranges = takesgeom::scrollRanges ({ 0, 0, 500, 200 }, { 0, 0, 150, 200 }, 9, 1, 9999, 3, 50);
    ASSERT_TRUE (ranges.valid);
    // The counts 9 and 1 add up to ten cells, so three rows and 486 px; the requested scroll of
    // 9999 is held to 486 - 200 = 286.
    EXPECT_EQ (ranges.gridScroll, takesgeom::gridContentHeight (500, 10) - 200);
    EXPECT_EQ (ranges.gridBarMax, takesgeom::gridContentHeight (500, 10));
    EXPECT_EQ (ranges.crateScroll, 26);
    // With no cells the bar's maximum is the height of the view, not zero.
    EXPECT_EQ (takesgeom::scrollRanges ({ 0, 0, 500, 200 }, { 0, 0, 150, 200 }, 0, 0, 0, 0, 0).gridBarMax, 200);
    EXPECT_FALSE (takesgeom::scrollRanges ({}, { 0, 0, 150, 200 }, 9, 1, 0, 3, 0).valid);

    EXPECT_TRUE (mixgeom::updateKeyBounds (false, "warm", { 0, 0, 400, 200 }, { 300, 150, 80, 28 }).isEmpty());
    EXPECT_TRUE (mixgeom::updateKeyBounds (true, "", { 0, 0, 400, 200 }, { 300, 150, 80, 28 }).isEmpty());
    // A long name is cut off by the space available: the key starts 14 px inside the panel and
    // must end 8 px before the CANCEL tab. A short name, below, takes just its label's width.
    const auto update = mixgeom::updateKeyBounds (true, "a very long preset name indeed", { 10, 0, 400, 200 }, { 300, 150, 80, 28 });
    EXPECT_EQ (update.getPosition(), juce::Point<int> (24, 150));
    EXPECT_EQ (update.getRight(), 300 - 8 - labelTabWidth ("CANCEL") - 8);
    EXPECT_EQ (mixgeom::updateKeyBounds (true, "warm", { 10, 0, 400, 200 }, { 300, 150, 80, 28 }).getWidth(), labelTabWidth ("UPDATE WARM"));

    // The card is to the right of its target, so the arrow runs leftwards: its base is 9 px off
    // the card's edge at 400 and its tip 6 px off the target's edge at 200.
    const auto right = tourgeom::aimArrow ({ 400, 100, 200, 80 }, { 100, 120, 100, 40 }, 2);
    EXPECT_EQ (right.tip, juce::Point<float> (206, 142));
    EXPECT_EQ (right.base, juce::Point<float> (391, 142));
    EXPECT_TRUE (right.fromRight);
    const auto below = tourgeom::aimArrow ({ 100, 300, 200, 80 }, { 100, 100, 300, 40 }, 1);
    EXPECT_EQ (below.tip, juce::Point<float> (130, 94));
    EXPECT_EQ (below.base, juce::Point<float> (130, 291));
    EXPECT_FALSE (below.fromRight);

    EXPECT_EQ (fxgeom::bodyBounds ({ 0, 0, 300, 200 }, false, 3, true).getHeight(), 0);
    EXPECT_EQ (fxgeom::bodyBounds ({ 0, 0, 300, 200 }, true, 0, false).getHeight(), 156);
    EXPECT_EQ (fxgeom::bodyBounds ({ 0, 0, 300, 200 }, true, 3, true), juce::Rectangle<int> (16, 34, 268, 116));
    // The body stops shrinking as the count grows: 3 leaves 116 px, and 20 still leaves 92.
    EXPECT_EQ (fxgeom::bodyBounds ({ 0, 0, 300, 200 }, true, 20, true).getHeight(), 92);

    struct Case { Role role; int group; };
    const Case cases[] = { { Role::kick, 0 }, { Role::tom, 0 }, { Role::clap, 1 }, { Role::shaker, 2 }, { Role::perc, 3 },
                           { Role::crash, 4 }, { Role::fx, 5 }, { Role::ambiance, 5 } };
    for (const auto& c : cases)
        EXPECT_EQ (rollGroupOf (c.role), c.group) << (int) c.role;
}

TEST (PageGeometry, PaintHelpers)
{
    const auto disc = test::paintInto (220, 220, [] (juce::Graphics& g) { paintDiscAt (g, { 110, 110 }); });
    EXPECT_TRUE (test::near (disc.getPixelAt (110, 110), juce::Colour (0xff77705b)));
    // The corner stays transparent, so nothing is painted outside the disc.
    EXPECT_EQ (disc.getPixelAt (5, 5).getAlpha(), 0);
    const auto shadow = test::paintInto (200, 200, [] (juce::Graphics& g) { paintFloorShadow (g, { 100, 80 }, 50, 0.0f); });
    // The shadow is densest near its centre and fades with distance.
    EXPECT_GT (shadow.getPixelAt (100, 85).getAlpha(), shadow.getPixelAt (100, 160).getAlpha());
    EXPECT_EQ (shadow.getPixelAt (2, 2).getAlpha(), 0);
    const auto screen = test::paintInto (100, 40, [] (juce::Graphics& g) { paintGraphScreen (g, { 0, 0, 100, 40 }); });
    EXPECT_TRUE (test::near (screen.getPixelAt (50, 20), juce::Colour (0xff100c07)));
}
