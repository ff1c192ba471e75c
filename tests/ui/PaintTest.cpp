/*
 * Paints glyphs, surfaces, dials, the wordmark and icons into small images and checks the result
 * by sampling pixels or counting the painted ones. An image starts out transparent unless a
 * background is passed, so an alpha of zero means that nothing was drawn there. Colours are mostly
 * compared with a tolerance, because edges are antialiased. The icon tests also read the tables
 * behind the drawings, so a wrong shape can be told from a wrong paint.
 */
#include "UiTestSupport.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include "ui/toolkit/Wordmark.h"
#include <gtest/gtest.h>

using namespace dusker;
using dusker::test::near;
using dusker::test::paintedPixels;
using dusker::test::paintInto;

TEST (Paint, GlyphsDrawInTheCentredSquare)
{
    // The square is as wide as the shorter side and centred: x = 10 + (64 - 32) / 2 = 26. One unit
    // is a sixteenth of it, 32 / 16 = 2 px.
    const auto box = glyph::boxFor ({ 10.0f, 0.0f, 64.0f, 32.0f });
    EXPECT_FLOAT_EQ (box.x, 26.0f);
    EXPECT_FLOAT_EQ (box.y, 0.0f);
    EXPECT_FLOAT_EQ (box.u, 2.0f);
    EXPECT_FLOAT_EQ (glyph::boxFor ({ 0, 0, 8, 8 }).stroke(), 1.8f);

    // The play triangle in a wide box stays inside the centred square.
    const auto image = paintInto (64, 32, [] (juce::Graphics& g) { paintPlayGlyph (g, { 0, 0, 64, 32 }, palette::ink); });
    // The centred square spans x = 16 to 48, so the strips on both sides must stay empty.
    EXPECT_EQ (paintedPixels (image, { 0, 0, 16, 32 }), 0);
    EXPECT_EQ (paintedPixels (image, { 48, 0, 16, 32 }), 0);
    EXPECT_TRUE (near (image.getPixelAt (26, 16), palette::ink, 40));
}

TEST (Paint, EveryGlyphPaintsAndChevronFourPaintsNothing)
{
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>;
    // Painters with the common three parameters go in directly; the others are wrapped in a lambda
    // that fixes their extra argument.
    const std::pair<const char*, Painter> glyphs[] = {
        { "play", paintPlayGlyph }, { "pause", paintPauseGlyph }, { "stop", paintStopGlyph }, { "plus", paintPlusGlyph },
        { "cross", paintCrossGlyph }, { "tick", paintTickGlyph }, { "search", paintSearchGlyph }, { "grid", paintGridGlyph },
        { "download", paintDownloadGlyph }, { "save", paintSaveGlyph }, { "send", paintSendGlyph },
        { "chevron", [] (auto& g, auto r, auto c) { paintChevron (g, r, c, 2); } },
        { "caret", [] (auto& g, auto r, auto c) { paintCaret (g, r, c, true); } },
        { "star", [] (auto& g, auto r, auto c) { paintStarGlyph (g, r, c, false); } },
        { "lock", [] (auto& g, auto r, auto c) { paintLockGlyph (g, r, c, true); } },
        { "reset", [] (auto& g, auto r, auto c) { paintResetGlyph (g, r, c, true); } },
    };
    for (const auto& [name, painter] : glyphs)
    {
        SCOPED_TRACE (name);
        const auto image = paintInto (32, 32, [&] (juce::Graphics& g) { painter (g, { 0, 0, 32, 32 }, palette::ink); });
        EXPECT_GT (paintedPixels (image), 20);
    }
    const auto none = paintInto (32, 32, [] (juce::Graphics& g) { paintChevron (g, { 0, 0, 32, 32 }, palette::ink, 4); });
    EXPECT_EQ (paintedPixels (none), 0);
}

TEST (Paint, SlabCardsAndRowPills)
{
    // The slab is 10 px smaller than the image each way, which leaves room below its edge at y =
    // 70 for the shadow sampled at y = 73. The empty colour asks for the default accent.
    const auto light = paintInto (120, 80, [] (juce::Graphics& g) { paintSlabBackground (g, { 0, 0, 110, 70 }, {}, true, true); });
    EXPECT_TRUE (near (light.getPixelAt (55, 35), palette::paper));
    EXPECT_TRUE (near (light.getPixelAt (55, 1), palette::ink, 8)); // accent strip defaults to ink
    EXPECT_GT (light.getPixelAt (60, 73).getAlpha(), 0);            // drop shadow
    const auto dark = paintInto (120, 80, [] (juce::Graphics& g) { paintSlabBackground (g, { 0, 0, 110, 70 }, palette::red, false, false); });
    EXPECT_TRUE (near (dark.getPixelAt (55, 35), palette::ink));
    EXPECT_TRUE (near (dark.getPixelAt (55, 1), palette::red, 8));
    EXPECT_EQ (dark.getPixelAt (60, 73).getAlpha(), 0);

    const auto current = paintInto (100, 32, [] (juce::Graphics& g) { paintRowHighlight (g, { 0, 0, 100, 32 }, false, true, palette::red, true); });
    EXPECT_TRUE (near (current.getPixelAt (50, 16), palette::red));
    EXPECT_EQ (current.getPixelAt (3, 16).getAlpha(), 0); // pill starts 6 px in
    // A row 2 px high has no room left for the pill, so nothing is drawn even with both flags set.
    const auto flat = paintInto (100, 2, [] (juce::Graphics& g) { paintRowHighlight (g, { 0, 0, 100, 2 }, true, true, {}, true); });
    EXPECT_EQ (paintedPixels (flat), 0);
    const auto idle = paintInto (100, 32, [] (juce::Graphics& g) { paintRowHighlight (g, { 0, 0, 100, 32 }, false, false, {}, true); });
    EXPECT_EQ (paintedPixels (idle), 0);
}

TEST (Paint, PressButtonsKeepTheirTextInside)
{
    for (int style = 0; style <= 4; ++style)
    {
        SCOPED_TRACE (style);
        const auto image = paintInto (140, 40, [&] (juce::Graphics& g)
            { paintPressButton (g, { 10, 6, 120, 26 }, style, "save", 0.0f, paintPlusGlyph); }, palette::lightPaper);
        // Text and icon are drawn between the button's edges, none outside it.
        const auto face = image.getPixelAt (14, 19);
        // Counts pixels that differ clearly from the face colour, sampled near the left end where
        // no text reaches. The scan starts a few pixels inside the button, so its edges aren't
        // counted as text.
        int textPixels = 0;
        for (int x = 12; x < 128; ++x)
            for (int y = 10; y < 28; ++y)
                if (! near (image.getPixelAt (x, y), face, 40)) ++textPixels;
        EXPECT_GT (textPixels, 20);
        // A point 5 px to the left of the button must still show the background.
        EXPECT_TRUE (near (image.getPixelAt (5, 19), palette::lightPaper));
    }
}

TEST (Paint, MiniWaveOfQuietValuesIsASliver)
{
    std::array<float, 24> quiet {};
    quiet.fill (0.01f);
    // 24 values over 240 px make 10 px for each, yet a wave this quiet paints only within the
    // first 10 px, and the rest stays clear.
    const auto image = paintInto (240, 20, [&] (juce::Graphics& g) { paintMiniWave (g, { 0, 0, 240, 20 }, quiet, palette::ink); });
    EXPECT_GT (paintedPixels (image, { 0, 0, 10, 20 }), 0);
    EXPECT_EQ (paintedPixels (image, { 12, 0, 228, 20 }), 0);
    EXPECT_EQ (paintedPixels (image, { 0, 0, 10, 8 }), 0); // 1.5 px thick about the middle
    // A width of 3 px is too small for any wave, and nothing is drawn.
    const auto tiny = paintInto (3, 20, [&] (juce::Graphics& g) { paintMiniWave (g, { 0, 0, 3, 20 }, quiet, palette::ink); });
    EXPECT_EQ (paintedPixels (tiny), 0);
}

TEST (Paint, DialFormsBySize)
{
    // At 7 px the dial is left out altogether, while at 15 px it is drawn and stays round, with a
    // clear corner.
    const auto nothing = paintInto (7, 7, [] (juce::Graphics& g) { paintDial (g, { 0, 0, 7, 7 }, 0.5f, palette::red, false, 0, 0, false, false); });
    EXPECT_EQ (paintedPixels (nothing), 0);
    const auto small = paintInto (15, 15, [] (juce::Graphics& g) { paintDial (g, { 0, 0, 15, 15 }, 0.7f, palette::red, false, 0, 0, false, false); });
    EXPECT_GT (paintedPixels (small), 10);
    EXPECT_EQ (small.getPixelAt (0, 0).getAlpha(), 0);

    // A bipolar dial at its rest draws no wedge: the top rim stays clear of the colour.
    const auto rest = paintInto (64, 64, [] (juce::Graphics& g) { paintDial (g, { 0, 0, 64, 64 }, 0.5f, palette::red, false, 0, 0, false, true); });
    const auto turned = paintInto (64, 64, [] (juce::Graphics& g) { paintDial (g, { 0, 0, 64, 64 }, 0.9f, palette::red, false, 0, 0, false, true); });
    // The point is 18 px right of and 23 px above the centre, about 29 px out, so it lies just
    // inside the radius of 32 and some 38 degrees past the top.
    const auto rim = juce::Point<int> (50, 9); // right of the top, inside the wedge of 0.9
    EXPECT_FALSE (near (rest.getPixelAt (rim.x, rim.y), palette::red, 30));
    EXPECT_TRUE (near (turned.getPixelAt (rim.x, rim.y), palette::red, 30));
    // Off: a full disc of the colour.
    const auto off = paintInto (64, 64, [] (juce::Graphics& g) { paintDial (g, { 0, 0, 64, 64 }, 0.2f, palette::red, false, 0, 0, true, false); });
    // The value of 0.2 no longer matters here: the far left of the rim has the colour too.
    EXPECT_TRUE (near (off.getPixelAt (4, 32), palette::red, 30));
}

TEST (Paint, WordmarkFitsItsWidth)
{
    const float h = 30.0f;
    // The reported width has to match what is painted, since callers can only place things beside
    // the mark by it. The box is wider than the mark, which therefore must start at the left and
    // end by w, give or take 2 px for rounding and soft edges.
    const float w = wordmarkWidth (h);
    EXPECT_GT (w, 40.0f);
    const auto image = paintInto (200, 40, [&] (juce::Graphics& g) { paintWordmark (g, { 0, 5, 200, h }, palette::ink); });
    EXPECT_GT (paintedPixels (image, { 0, 0, (int) w, 40 }), 100);
    EXPECT_EQ (paintedPixels (image, { (int) std::ceil (w) + 2, 0, 200 - (int) std::ceil (w) - 2, 40 }), 0);
}

TEST (Icons, TableAndPainter)
{
    for (int i = 0; i < iconCount; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FALSE (iconTable (i).empty());
        // Each table entry gives one path, so the two can be walked with the same index.
        EXPECT_EQ (iconPaths (i).size(), iconTable (i).size());
        for (const auto& p : iconPaths (i))
        {
            const auto b = p.path.getBounds();
            // One dimension may be zero, because a straight horizontal or vertical line has no
            // height or no width.
            EXPECT_TRUE (b.getWidth() > 0.0f || b.getHeight() > 0.0f);
            EXPECT_GE (b.getX(), -0.01f);
            EXPECT_GE (b.getY(), -0.01f);
            // Icons are drawn in a square of 16 units; the extra 0.01 allows for float rounding.
            EXPECT_LE (b.getRight(), 16.01f);
            EXPECT_LE (b.getBottom(), 16.01f);
        }
        const auto image = paintInto (32, 32, [&] (juce::Graphics& g) { paintIcon (g, i, { 0, 0, 32, 32 }, palette::ink); });
        EXPECT_GT (paintedPixels (image), 30);
    }
    EXPECT_TRUE (iconTable (noIcon).empty());
    const auto none = paintInto (32, 32, [] (juce::Graphics& g) { paintIcon (g, noIcon, { 0, 0, 32, 32 }, palette::ink); });
    EXPECT_EQ (paintedPixels (none), 0);
    // A box without width must draw nothing rather than scale by zero.
    const auto empty = paintInto (32, 32, [] (juce::Graphics& g) { paintIcon (g, 3, { 4, 4, 0, 10 }, palette::ink); });
    EXPECT_EQ (paintedPixels (empty), 0);
}

TEST (Icons, SpecifiedIcons)
{
    // 45: a stroked rounded square with a dot; 7: ring, dot and bar; 3: one filled bolt.
    EXPECT_EQ (iconTable (45).size(), 2u);
    EXPECT_TRUE (iconTable (45)[0].stroke);
    EXPECT_EQ (iconTable (45)[0].kind, 'r');
    EXPECT_EQ (iconTable (7).size(), 3u);
    EXPECT_EQ (iconTable (3).size(), 1u);
    EXPECT_FALSE (iconTable (3)[0].stroke);

    // 39: nine 4-unit cells at 1, 6 and 11, every other one faint.
    const auto& grid = iconTable (39);
    // Stops the test here on a wrong count, because the loop below indexes nine entries.
    ASSERT_EQ (grid.size(), 9u);
    for (int i = 0; i < 9; ++i)
    {
        // Cells run row by row: number 5 is column 2, row 1, so it sits at 11, 6 and, being odd,
        // is faint.
        EXPECT_FLOAT_EQ (grid[(size_t) i].a, 1.0f + 5.0f * (float) (i % 3));
        EXPECT_FLOAT_EQ (grid[(size_t) i].b, 1.0f + 5.0f * (float) (i / 3));
        EXPECT_FLOAT_EQ (grid[(size_t) i].alpha, i % 2 == 0 ? 1.0f : 0.35f);
    }

    // 0: the body's speaker holes are cut through (even-odd), each with a dot inside.
    const auto boombox = paintInto (64, 64, [] (juce::Graphics& g) { paintIcon (g, 0, { 0, 0, 64, 64 }, palette::ink); });
    // 64 px for 16 units makes 4 px per unit, so the dot at 4.8, 9.3 is read at pixel 19, 37.
    const float u = 4.0f;
    EXPECT_TRUE (near (boombox.getPixelAt ((int) (4.8f * u), (int) (9.3f * u)), palette::ink, 10));            // the dot
    // Zero alpha shows a real opening; a hole painted over in another colour would be opaque.
    EXPECT_EQ (boombox.getPixelAt ((int) (4.8f * u), (int) (7.6f * u)).getAlpha(), 0);                          // the hole
    EXPECT_TRUE (near (boombox.getPixelAt ((int) (8.0f * u), (int) (12.6f * u)), palette::ink, 10));           // the body

    // At 8 px, outlines stroke 1.8 px: the tick covers about 1.8 px across its line.
    const auto tick = paintInto (8, 8, [] (juce::Graphics& g) { paintIcon (g, 8, { 0, 0, 8, 8 }, palette::ink); });
    // Adds up the alpha down one column, which measures the line's thickness even where pixels are
    // only partly covered.
    float coverage = 0.0f;
    for (int y = 0; y < 8; ++y)
        coverage += (float) tick.getPixelAt (5, y).getAlpha() / 255.0f;
    const float slope = 7.4f / 6.4f; // the long stroke of the tick
    // A slanted line crosses a column over more than its own width: with a slope of about 1.156
    // the factor is 1.53, so 1.8 px become about 2.75.
    EXPECT_NEAR (coverage, 1.8f * std::sqrt (1.0f + slope * slope), 0.6f);
}
