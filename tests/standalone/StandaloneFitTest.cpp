// A size the window manager gives the standalone window reaches the editor at the editor's own
// aspect: never wider or taller than the window allows (nothing cropped), centred, and exactly
// the window's area when that already has the editor's shape.
#include "ui/editor/StandaloneWindow.h"
#include <gtest/gtest.h>

using dusker::standalone::fitContent;

TEST (StandaloneFit, ContentKeepsTheEditorsAspectInsideTheArea)
{
    constexpr double aspect = 1100.0 / 668.0;
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        int fixedTop;
        juce::Rectangle<int> fitted;
    };
    const Case cases[] = {
        { "already the editor's shape", { 0, 24, 1650, 1002 }, 0, { 0, 24, 1650, 1002 } },
        { "a rounding pixel off stays whole", { 0, 24, 1651, 1003 }, 0, { 0, 24, 1651, 1003 } },
        { "too wide: as high as the area, centred", { 0, 24, 1400, 676 }, 0, { 144, 24, 1113, 676 } },
        { "too tall: as wide as the area, centred", { 0, 0, 1100, 900 }, 0, { 0, 116, 1100, 668 } },
        { "a notice strip above the editor", { 0, 0, 1400, 706 }, 30, { 144, 0, 1113, 706 } },
        { "no room at all stays as it is", { 0, 0, 300, 20 }, 30, { 0, 0, 300, 20 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fitted = fitContent (c.area, aspect, c.fixedTop);
        EXPECT_EQ (fitted, c.fitted);
        EXPECT_TRUE (c.area.contains (fitted));
        if (fitted != c.area)
        {
            EXPECT_NEAR ((double) fitted.getWidth() / (fitted.getHeight() - c.fixedTop), aspect, 0.003);
        }
    }
}
