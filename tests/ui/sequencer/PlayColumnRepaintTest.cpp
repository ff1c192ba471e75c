// The play-head's move on a grid: it marks for repainting only the columns the head leaves and
// enters, not the whole row, while a whole-grid change still marks it all.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/sequencer/StepGrid.h"

using namespace dusker;

namespace
{
constexpr int gridWidth = 640; // 40 px a step over one bar

// The regions a frame's children mark for repainting, as a cached image of the frame hears
// of them: what a window would paint.
struct MarkedRegions : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        painted = { 0, 0, gridWidth, 33 };
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        painted = painted.getUnion (area);
        return true;
    }
    void releaseResources() override {}
    juce::Rectangle<int> painted;
};
} // namespace

TEST (PlayColumnRepaint, MovingThePlayHeadMarksOnlyTheColumnsItLeavesAndEnters)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    pattern.bars = 1;
    StepGrid grid;
    grid.setBounds (0, 0, gridWidth, 33);
    grid.setLane (&pattern, 0);
    juce::Component frame;
    frame.setBounds (grid.getBounds());
    frame.addAndMakeVisible (grid);
    frame.setVisible (true);
    auto* regions = new MarkedRegions();
    frame.setCachedComponentImage (regions);
    grid.setPlaying (true);

    struct Case
    {
        int from, to;
    };
    for (const auto c : { Case { -1, 3 }, Case { 3, 4 }, Case { 4, 11 }, Case { 15, 0 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        grid.setPlayStep (c.from);
        regions->painted = {};
        grid.setPlayStep (c.to);
        const int step = gridWidth / 16;
        const auto left = std::min (c.from < 0 ? c.to : c.from, c.to), right = std::max (c.from, c.to);
        EXPECT_TRUE (regions->painted.contains (juce::Rectangle<int> (c.to * step, 0, step, 33)));
        if (c.from >= 0)
            EXPECT_TRUE (regions->painted.contains (juce::Rectangle<int> (c.from * step, 0, step, 33)));
        // Neighbouring columns: nothing beyond them and their edges (apart, the window may paint
        // the span between as one region).
        if (right - left <= 1)
            EXPECT_LE (regions->painted.getWidth(), (right - left + 1) * step + 4);
    }

    regions->painted = {};
    grid.setPlaying (false); // the head's shade goes from every column it lit
    EXPECT_EQ (regions->painted.getWidth(), gridWidth);
    frame.setCachedComponentImage (nullptr);
}
