// The top bar's page tabs drawn in the real editor: PATTERN carries the list icon and MIXER the
// sliders icon left of their labels, and the tab of the current page is the filled segment.
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "ui/chrome/TopBar.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
struct TabPicture
{
    juce::Image image;
    juce::Rectangle<int> segment;
    int iconX = 0, iconY = 0; // the icon's 10 px box

    // How far a pixel lies from the colour, summed over the channels.
    static int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    }
    juce::Colour ground() const { return image.getPixelAt (segment.getX() + 2, segment.getCentreY()); }
    bool inked (int x, int y) const { return distance (image.getPixelAt (x, y), ground()) > 120; }
    // The longest run of inked pixels on one row of the icon box, left of where the label starts.
    int longestRow() const
    {
        int best = 0;
        for (int y = iconY; y < iconY + 10; ++y)
            for (int x = iconX, run = 0; x < iconX + 7; ++x)
                best = juce::jmax (best, run = inked (x, y) ? run + 1 : 0);
        return best;
    }
    // The longest run of inked pixels down one column of the icon box.
    int longestColumn() const
    {
        int best = 0;
        for (int x = iconX; x < iconX + 7; ++x)
            for (int y = iconY - 1, run = 0; y < iconY + 11; ++y)
                best = juce::jmax (best, run = inked (x, y) ? run + 1 : 0);
        return best;
    }
};

TabPicture picture (TopBar& bar, juce::Rectangle<int> tab, const char* label)
{
    TabPicture t;
    t.image = bar.createComponentSnapshot (bar.getLocalBounds(), false, 1.0f);
    t.segment = tab.withSizeKeepingCentre (tab.getWidth(), 26);
    const float textW = (float) fonts::textWidth (fonts::bold (12.0f), label);
    t.iconX = juce::roundToInt ((float) t.segment.getCentreX() - (14.0f + textW) / 2.0f);
    t.iconY = juce::roundToInt ((float) t.segment.getCentreY() - 5.0f);
    return t;
}
} // namespace

TEST (PageTabs, EachTabDrawsItsIconAndTheCurrentPageIsTheFilledSegment)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& bar = ed.chromeSection().topBarComponent();
    const auto layout = bar.getLayout();

    for (const auto page : { editor::Page::pattern, editor::Page::mixer })
    {
        SCOPED_TRACE (page == editor::Page::pattern ? "the pattern page" : "the mixer page");
        const auto tab = page == editor::Page::pattern ? layout.patternTab : layout.mixerTab;
        bar.mouseDown (test::mouseAt (bar, tab.getCentreX(), tab.getCentreY()));
        bar.mouseUp (test::mouseAt (bar, tab.getCentreX(), tab.getCentreY()));
        bar.mouseMove (test::mouseAt (bar, 4, 22, {}));
        ASSERT_EQ (ed.pageNow(), page);
        rig.tick();

        const auto pattern = picture (bar, layout.patternTab, "PATTERN");
        const auto mixer = picture (bar, layout.mixerTab, "MIXER");
        // The list icon's bars run across; the sliders icon's lines run down.
        EXPECT_GE (pattern.longestRow(), 4);
        EXPECT_LE (pattern.longestColumn(), 3);
        EXPECT_GE (mixer.longestColumn(), 7);

        // The current page's tab is filled with ink and drawn in paper; the other lies on the track.
        const auto& selected = page == editor::Page::pattern ? pattern : mixer;
        const auto& other = page == editor::Page::pattern ? mixer : pattern;
        EXPECT_LT (TabPicture::distance (selected.ground(), palette::ink), 40);
        EXPECT_GT (TabPicture::distance (other.ground(), palette::ink), 300);
        int paperInk = 0;
        for (int y = selected.iconY; y < selected.iconY + 10; ++y)
            for (int x = selected.iconX; x < selected.iconX + 7; ++x)
                paperInk += TabPicture::distance (selected.image.getPixelAt (x, y), palette::paper) < 90 ? 1 : 0;
        EXPECT_GE (paperInk, 2) << "the selected tab's icon is drawn in paper";
    }
}
} // namespace dusker
