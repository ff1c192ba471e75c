/*
 * Drives the caption chip, the page transition, the halftone overlay and the search field without
 * a real window: components are sized by hand, time is passed in through tick, and results are
 * read from bounds or from pixels of a snapshot. The chip tests share a rig that holds a page with
 * a hidden chip on it.
 */
#include "UiTestSupport.h"
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/Palette.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
struct CaptionRig
{
    // Declared before the chip, so the chip is destroyed first, while its parent still exists.
    test::Page page;
    CaptionChip chip;
    CaptionRig (int w = 1100, int h = 668)
    {
        page.setBounds (0, 0, w, h);
        // Adds the chip without showing it; setText is what makes it visible.
        page.addChildComponent (chip);
    }
};

// The text rows the chip's paper-coloured text occupies.
std::vector<int> textRows (const juce::Image& image)
{
    std::vector<int> rows;
    // The break records a row once however many pixels match, so the rows come out ascending and
    // without repeats, as the band count needs.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test::near (image.getPixelAt (x, y), palette::paper, 60)) { rows.push_back (y); break; }
    return rows;
}
} // namespace

TEST (CaptionChip, PlacedNearTheBottomOrOverItsAnchor)
{
    CaptionRig rig;
    EXPECT_FALSE (rig.chip.isVisible());
    rig.chip.setText ("COULD NOT SAVE SOUND");
    const int w = fonts::textWidth (fonts::tracked (10.0f, 700), "COULD NOT SAVE SOUND") + 32;
    EXPECT_TRUE (rig.chip.isVisible());
    // The width is the text plus 32 px. On a 668 px high page the chip's top is at 578 and its
    // bottom at 602.
    EXPECT_EQ (rig.chip.getBounds(), juce::Rectangle<int> ((1100 - w) / 2, 668 - 60 - 30, w, 24));

    // The same text again does not move the chip.
    rig.chip.setBounds (5, 5, 10, 10);
    rig.chip.setText ("COULD NOT SAVE SOUND");
    EXPECT_EQ (rig.chip.getBounds(), juce::Rectangle<int> (5, 5, 10, 10));

    // An anchor narrower than the text gives its width; the chip stays inside it.
    rig.chip.setAnchor ({ 300, 100, 80, 40 });
    rig.chip.setText ("A ROLL OF THE WHOLE KIT");
    // Centred in the anchor's height: 100 + (40 - 24) / 2 = 108.
    EXPECT_EQ (rig.chip.getBounds(), juce::Rectangle<int> (300, 108, 80, 24));
    rig.chip.setAnchor ({ 300, 100, 400, 40 }, 690);
    rig.chip.setText ("SHORT");
    const int sw = fonts::textWidth (fonts::tracked (10.0f, 700), "SHORT") + 32;
    // The anchor spans x 300 to 700. The second argument, 690, is only 10 px from its right edge,
    // less than half of a chip at least 32 px wide, so the chip is held to that edge.
    EXPECT_EQ (rig.chip.getRight(), 700);
    EXPECT_EQ (rig.chip.getWidth(), sw);

    rig.chip.showingHoverHelp = true;
    // Empty text hides the chip and also clears the hover help flag set just above.
    rig.chip.setText ({});
    EXPECT_FALSE (rig.chip.isVisible());
    EXPECT_FALSE (rig.chip.showingHoverHelp);
    EXPECT_TRUE (rig.chip.getText().isEmpty());
    // Both start as true, so the check passes only if the call writes false to each; the chip must
    // let clicks through to what it covers.
    bool self = true, children = true;
    rig.chip.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

TEST (CaptionChip, LongCaptionsWrapOntoTwoLinesAtMost)
{
    CaptionRig rig (300, 200);
    rig.chip.setText ("THIS GROOVE NEEDS MORE LANES. LOAD ITS ORIGINAL SESSION FROM MORE. AND THEN SOME MORE WORDS THAT DO NOT FIT");
    // The 300 px page leaves the chip 280 px, a margin of 10 px on either side.
    EXPECT_EQ (rig.chip.getWidth(), 280);
    const auto image = test::snapshot (rig.chip);
    EXPECT_TRUE (test::near (image.getPixelAt (3, 12), palette::ink, 3));
    const auto rows = textRows (image);
    ASSERT_FALSE (rows.empty());
    // Two bands of text separated by a gap, all inside the pill.
    int bands = 1;
    // A step of more than one row starts a new band: rows 4, 5, 6, 10, 11 make two.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] > rows[i - 1] + 1) ++bands;
    EXPECT_EQ (bands, 2);
    // Text stays 10 px clear of the left and right edges.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x : { 0, 1, 2, 3, 4, 5, 6, 7, 8, image.getWidth() - 9, image.getWidth() - 1 })
            EXPECT_FALSE (test::near (image.getPixelAt (x, y), palette::paper, 60)) << x << "," << y;
}

TEST (PageTransition, SlidesBothPagesAndFinishes)
{
    test::Page page;
    page.setBounds (0, 0, 200, 100);
    PageTransition t;
    page.addChildComponent (t);
    t.setBounds (page.getLocalBounds());

    // Nothing to draw without snapshots.
    const auto empty = test::paintInto (200, 100, [&] (juce::Graphics& g) { t.paint (g); });
    EXPECT_EQ (test::paintedPixels (empty), 0);

    juce::Image oldPage (juce::Image::ARGB, 200, 100, true), newPage (juce::Image::ARGB, 200, 100, true);
    oldPage.clear (oldPage.getBounds(), juce::Colours::red);
    newPage.clear (newPage.getBounds(), juce::Colours::blue);
    t.start (oldPage, newPage, 1.0f);
    EXPECT_TRUE (t.isVisible());
    EXPECT_TRUE (t.isRunning());
    t.tick (150.0f);
    const float v = t.slideValue();
    EXPECT_GT (v, 0.5f);
    EXPECT_LT (v, 1.0f);
    const auto mid = test::paintInto (200, 100, [&] (juce::Graphics& g) { t.paint (g); });
    // The new page comes in from the right, so the seam lies at 200 * (1 - v): at v = 0.75 it is x
    // = 50, old page to the left and new page to the right. The samples sit 3 px off the seam to
    // miss blended pixels.
    const int edge = 200 - juce::roundToInt (200 * v);
    EXPECT_TRUE (test::near (mid.getPixelAt (juce::jmax (0, edge - 3), 50), juce::Colours::red, 10));
    EXPECT_TRUE (test::near (mid.getPixelAt (juce::jmin (199, edge + 3), 50), juce::Colours::blue, 10));

    // tick returns false once the slide is done. At most 12 true results and the final false make
    // 13 steps of 16, so with the first 150 the slide ends by 358.
    int ticks = 0;
    while (t.tick (16.0f)) ++ticks;
    EXPECT_LE (ticks, 12);
    EXPECT_FALSE (t.isVisible());
    EXPECT_FLOAT_EQ (t.slideValue(), 1.0f);
    EXPECT_FALSE (t.getClock().isRunning());
}

TEST (HalftoneOverlay, TileFollowsTheScale)
{
    HalftoneOverlay overlay;
    overlay.setBounds (0, 0, 300, 200);
    const auto image = test::snapshot (overlay);
    EXPECT_EQ (overlay.getTile().getWidth(), 96);
    EXPECT_GT (test::paintedPixels (image), 300);
    overlay.setScale (1.5f);
    // A new scale only drops the tile; the next paint builds it again, at 96 * 1.5 = 144 px.
    EXPECT_FALSE (overlay.getTile().isValid());
    test::snapshot (overlay);
    EXPECT_EQ (overlay.getTile().getWidth(), 144);
    bool self = true, children = true;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
}

TEST (SearchField, ReportsFocusBothWays)
{
    libmotion::SearchField field;
    int calls = 0;
    field.onFocusChange = [&] { ++calls; };
    // The focus methods are called directly, so the test needs no window or real keyboard focus.
    field.focusGained (juce::Component::focusChangedByMouseClick);
    field.focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (calls, 2);
}

TEST (HalftoneOverlay, TheGrainIsTheSameOnEveryBuildAndNeverVanishes)
{
    // Two overlays built apart must agree pixel for pixel, which rules out a grain seeded
    // differently for each object.
    HalftoneOverlay a, b;
    a.buildTexture();
    b.buildTexture();
    ASSERT_EQ (a.getTile().getWidth(), 96);
    int differing = 0, marked = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
        {
            differing += a.getTile().getPixelAt (x, y) != b.getTile().getPixelAt (x, y) ? 1 : 0;
            marked += a.getTile().getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_EQ (differing, 0);
    // Of the 9216 pixels more than 200 but fewer than 4608 may be marked.
    EXPECT_GT (marked, 200);
    EXPECT_LT (marked, 96 * 96 / 2) << "a grain, not a wash";
    // 96 * 0.001 would round to 0, and an image needs at least one pixel, so the tile's sides stop
    // at 1.
    a.setScale (0.001f);
    a.buildTexture();
    EXPECT_EQ (a.getTile().getWidth(), 1);
    EXPECT_EQ (a.getTile().getHeight(), 1);
}
