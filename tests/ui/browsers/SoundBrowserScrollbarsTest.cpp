// The sound browser page's scrollbars: the list's takes presses only while the content is taller
// than the view and its thumb drags the list; the kind columns' pages by a screen of columns
// beside its thumb and drags them on it, settling on a column.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../PaintedText.h"
#include "../UiTestSupport.h"

using namespace dusker;

namespace
{
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

} // namespace

TEST (SoundBrowserScrollbars, theListBarShowsOnlyForALongListAndItsThumbDragsTheList)
{
    Gui gui;
    test::SoundBrowserPageFixture small;
    EXPECT_TRUE (small.page.listScrollbar().isEmpty()) << "seven cards fit";
    EXPECT_NE (small.page.regionAt ({ 1075, small.model.listTop + 10 }).region, SoundBrowserModel::listScrollbar);

    test::SoundBrowserPageFixture f (40);
    const auto track = f.page.listScrollbar();
    ASSERT_FALSE (track.isEmpty());
    EXPECT_EQ (track.getX(), 1072);
    EXPECT_EQ (track.getWidth(), 8);
    EXPECT_EQ (f.page.regionAt ({ 1075, f.model.listTop + 10 }).region, SoundBrowserModel::listScrollbar);
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::listScrollbar, 0 }), "SCROLL LIBRARY");
    const auto thumb = f.page.listThumb();
    EXPECT_EQ (thumb.getY(), (float) track.getY()) << "the thumb starts at the top";
    const int span = track.getHeight();
    const float thumbLength = juce::jmax ((float) (span * span) / (float) f.model.contentHeight, 24.0f);
    EXPECT_NEAR (thumb.getHeight(), thumbLength, 0.01f);

    const juce::Point<int> grab { 1075, juce::roundToInt (thumb.getCentreY()) };
    f.page.mouseDown (test::mouseAt (f.page, grab.x, grab.y));
    f.page.mouseDrag (test::mouseAt (f.page, grab.x, grab.y + 40));
    const int limit = f.model.listTop + f.model.contentHeight - f.page.listViewBottom();
    const int expected = juce::roundToInt ((float) limit / juce::jmax ((float) span - thumbLength, 1.0f) * 40.0f);
    EXPECT_EQ (f.model.listScroll, juce::jlimit (0, limit, expected));
    f.page.mouseDrag (test::mouseAt (f.page, grab.x, grab.y + 4000));
    EXPECT_EQ (f.model.listScroll, limit) << "dragged past the end, the list stops at its last row";
    f.page.mouseUp (test::mouseAt (f.page, grab.x, grab.y + 4000));
    EXPECT_EQ (f.model.openKitKey, "") << "the release over a card opens nothing";
}

TEST (SoundBrowserScrollbars, theColumnBarPagesBesideItsThumbAndDragsOnIt)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    f.addFourKinds();
    f.model.openKit ("own-kit:k", -1, true);
    const int columns = (int) f.model.kindShelves.size();
    ASSERT_GT (columns, 7);
    const auto track = f.page.columnTrack();
    ASSERT_FALSE (track.isEmpty());
    EXPECT_EQ (track.getWidth(), 843);
    const auto thumb = f.page.columnThumb();
    const float length = (121.0f * 7.0f - 4.0f) * 843.0f / (121.0f * (float) columns - 4.0f);
    EXPECT_NEAR (thumb.getWidth(), juce::jmax (32.0f, length), 0.01f);
    EXPECT_EQ (thumb.getX(), (float) track.getX());

    // At the start nothing lies before the thumb.
    struct Case { const char* name; int x, part; juce::String hover; };
    const Case parts[] = {
        { "thumb", juce::roundToInt (thumb.getCentreX()), 2, "DRAG ACROSS " + juce::String (columns) + " CATEGORIES" },
        { "after", track.getRight() - 3, 3, "SHOW LATER CATEGORIES" },
    };
    for (const auto& c : parts)
    {
        SCOPED_TRACE (c.name);
        const auto hit = f.page.regionAt ({ c.x, track.getCentreY() });
        EXPECT_EQ (hit.region, SoundBrowserModel::columnScrollbar);
        EXPECT_EQ (hit.index, c.part);
        EXPECT_EQ (f.page.hoverText (hit), c.hover);
    }
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::columnScrollbar, 1 }), "SHOW EARLIER CATEGORIES");

    // After the thumb: a page on, but never past the last column (10 columns: 3 on, not 7).
    test::clickAt (f.page, { track.getRight() - 3, track.getCentreY() });
    EXPECT_EQ (f.model.columnScrollTarget, juce::jmin (847.0f, 121.0f * (float) (columns - 7)));
    for (int i = 0; i < 60; ++i)
        f.page.stepColumns (10.0f);
    EXPECT_EQ (f.model.columnScroll, f.model.columnScrollTarget);

    // Dragging the thumb back to the start, then letting go half a column in: it settles on a column.
    const auto now = f.page.columnThumb();
    const float start = f.model.columnScroll;
    const juce::Point<int> grab { juce::roundToInt (now.getCentreX()), track.getCentreY() };
    f.page.mouseDown (test::mouseAt (f.page, grab.x, grab.y));
    f.page.mouseDrag (test::mouseAt (f.page, grab.x - 2000, grab.y));
    EXPECT_EQ (f.model.columnScroll, 0.0f);
    const float travel = 843.0f - f.page.columnThumb().getWidth();
    // 70 px in: past half a column, so it settles on the second one.
    const int x = grab.x + juce::roundToInt ((70.0f - start) * travel / f.model.maxCategoryScroll());
    f.page.mouseDrag (test::mouseAt (f.page, x, grab.y));
    EXPECT_NEAR (f.model.columnScroll, 70.0f, 2.0f);
    f.page.mouseUp (test::mouseAt (f.page, x, grab.y));
    EXPECT_EQ (std::fmod (f.model.columnScrollTarget, 121.0f), 0.0f) << "the release settles on a column";
    EXPECT_EQ (f.model.columnScrollTarget, 121.0f);
}

// The list ends above the bottom row: no card, its cover or its title, runs under COMPACT VIEW
// or the columns' bar, at the page's heights in the window and at the interface's scales.
TEST (SoundBrowserScrollbars, noCardRunsUnderTheBottomRowOrTheColumnsBar)
{
    Gui gui;
    test::SoundBrowserPageFixture f (40);
    for (const bool expanded : { false, true })
        for (const float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (juce::String (expanded ? "expanded" : "compact") + " at " + juce::String (scale));
            f.page.setSize (1100, expanded ? 564 : 300);
            f.model.expanded = expanded;
            f.page.resultsChanged();
            const int bottom = f.page.listViewBottom();
            // A row of cards straddles the list's bottom edge.
            f.model.listScroll = 100;
            f.page.resultsChanged();
            ASSERT_GT (f.model.listTop + f.model.contentHeight - f.model.listScroll, bottom);

            const auto glyphs = test::paintedGlyphs (f.page, scale);
            const auto toggle = f.page.viewToggle().toFloat();
            for (const auto& glyph : glyphs)
            {
                if (glyph.box.getX() >= 222.0f && glyph.box.getBottom() > (float) bottom)
                    EXPECT_TRUE (toggle.contains (glyph.box)) << "a glyph at " << glyph.box.toString() << " below " << bottom;
            }
            EXPECT_TRUE (test::collidingGlyphs (glyphs).empty());

            const auto picture = f.page.createComponentSnapshot (f.page.getLocalBounds(), true, scale);
            const auto ground = picture.getPixelAt (juce::roundToInt (230 * scale), juce::roundToInt ((float) (bottom + 2) * scale));
            for (int y = bottom + 1; y < toggle.getY() - 1; ++y)
                for (int x = 222; x < 1068; x += 3)
                    ASSERT_EQ (picture.getPixelAt (juce::roundToInt ((float) x * scale), juce::roundToInt ((float) y * scale)), ground)
                        << "a card under the bottom row at " << x << ", " << y;
        }
}
