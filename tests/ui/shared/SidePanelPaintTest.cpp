// The browsers' sidebar: each kind of row icon draws in its square beside the label (the clock of
// the recent list and the trend of the trending list among them), and the side panel draws its
// card, its search well, its rows and, only when they overflow the list, its scroll thumb.
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/Palette.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The ink pixels of the icon's 15 px square at (20, 6) of a 176 x 28 row.
int iconInk (int icon)
{
    juce::Image image (juce::Image::ARGB, 176, 28, true);
    {
        juce::Graphics g (image);
        ListRow row;
        row.text = "ROW";
        row.icon = icon;
        paintListRow (g, { 0, 0, 176, 28 }, row);
    }
    int n = 0;
    for (int y = 6; y < 21; ++y)
        for (int x = 20; x < 35; ++x)
            n += image.getPixelAt (x, y).getAlpha() > 60 ? 1 : 0;
    return n;
}
} // namespace

TEST (ListRowIcons, EveryKindDrawsInItsSquare)
{
    struct Case
    {
        const char* name;
        int icon;
    };
    for (const auto& c : { Case { "cloud", 0 }, Case { "screen", 1 }, Case { "clock", 4 }, Case { "crate", 6 },
                           Case { "download", 9 }, Case { "trend", 13 } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_GT (iconInk (c.icon), 12);
    }
    EXPECT_EQ (iconInk (99), 0) << "a kind the rows do not know draws nothing";
}

TEST (SidePanelPaint, TheCardRowsAndThumbAreDrawnWhereTheyBelong)
{
    struct Case
    {
        const char* name;
        int rows;
        bool noCard, thumb;
    };
    for (const auto& c : { Case { "a few rows on the card", 3, false, false }, Case { "rows past the list", 20, true, true } })
    {
        SCOPED_TRACE (c.name);
        juce::Image image (juce::Image::ARGB, 220, 400, true);
        {
            juce::Graphics g (image);
            std::vector<ListRow> rows ((size_t) c.rows);
            for (auto& row : rows)
                row = { "ROW", 4, 3 };
            paintSidePanel (g, 400, rows, false, false, false, c.noCard, 0, 300, -1, nullptr, 0);
        }
        const auto alphaAt = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha(); };
        EXPECT_EQ (alphaAt (16, 380) > 0, ! c.noCard) << "the card";
        EXPECT_GT (alphaAt (100, 22), 0) << "the search well";
        int thumb = 0;
        for (int y = 57; y < 300; ++y)
            thumb += alphaAt (202, y) > 20 ? 1 : 0;
        EXPECT_EQ (thumb >= 18, c.thumb) << "the scroll thumb";
    }
}
} // namespace dusker
