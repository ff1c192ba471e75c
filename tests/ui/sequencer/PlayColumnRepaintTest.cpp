// The play-head's move on a grid: it marks for repainting only the columns the head leaves and
// enters, not the whole row, while a whole-grid change still marks it all; on the whole page
// the tick marks those two columns down every row and the header, and nothing else.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepGrid.h"
#include "MarkedRegions.h"

using namespace dusker;

namespace
{
constexpr int gridWidth = 640; // 40 px a step over one bar

} // namespace

TEST (PlayColumnRepaint, MovingThePlayHeadMarksOnlyTheColumnsItLeavesAndEnters)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    pattern.bars = 1;
    StepGrid grid;
    grid.setBounds (0, 0, gridWidth, 33);
    grid.setLane (&pattern, 0);
    test::MarkingFrame framed (grid);
    auto* regions = framed.regions;
    grid.setPlaying (true);

    struct Case
    {
        int from, to;
    };
    for (const auto c : { Case { -1, 3 }, Case { 3, 4 }, Case { 4, 11 }, Case { 15, 0 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        grid.setPlayStep (c.from);
        regions->clear();
        grid.setPlayStep (c.to);
        const int step = gridWidth / 16;
        const auto left = std::min (c.from < 0 ? c.to : c.from, c.to), right = std::max (c.from, c.to);
        EXPECT_TRUE (regions->bounds().contains (juce::Rectangle<int> (c.to * step, 0, step, 33)));
        if (c.from >= 0)
            EXPECT_TRUE (regions->bounds().contains (juce::Rectangle<int> (c.from * step, 0, step, 33)));
        // Neighbouring columns: nothing beyond them and their edges (apart, the window may paint
        // the span between as one region).
        if (right - left <= 1)
            EXPECT_LE (regions->bounds().getWidth(), (right - left + 1) * step + 4);
    }

    regions->clear();
    grid.setPlaying (false); // the head's shade goes from every column it lit
    EXPECT_EQ (regions->bounds().getWidth(), gridWidth);
}

TEST (PlayColumnRepaint, ThePagesPlayTickMarksOnlyTheColumnsThatChanged)
{
    PatternModel pattern;
    for (const auto role : { Role::kick, Role::snare, Role::closedHat, Role::openHat })
        pattern.lanes.push_back (makeLane (role));
    pattern.bars = 1;
    SequencerPanel panel;
    panel.setBounds (0, 0, 1100, SequencerPanel::headerHeight + 4 * SequencerPanel::rowHeight + 12);
    panel.setVisibleBars (1);
    panel.setPattern (&pattern);
    test::MarkingFrame framed (panel);
    auto* regions = framed.regions;
    panel.setPlayStep (0, true);

    // A column's span across the page, with the few pixels of edge a head's shade spills over.
    const auto column = [&] (int step)
    {
        const auto cell = panel.hitBounds (0, step);
        return juce::Range<int> (cell.getX() - 8, cell.getRight() + 8);
    };
    struct Case
    {
        int from, to;
    };
    for (const auto c : { Case { 0, 1 }, Case { 1, 2 }, Case { 7, 8 }, Case { 15, 0 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        panel.setPlayStep (c.from, true);
        regions->clear();
        panel.setPlayStep (c.to, true);
        EXPECT_FALSE (regions->all);
        ASSERT_FALSE (regions->marked.isEmpty());
        for (const auto& r : regions->marked)
        {
            const juce::Range<int> span (r.getX(), r.getRight());
            EXPECT_TRUE (column (c.from).contains (span) || column (c.to).contains (span))
                << r.toString() << " lies outside the columns " << c.from << " and " << c.to;
        }
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_TRUE (regions->marked.containsRectangle (panel.hitBounds (lane, c.to))) << "lane " << lane;
    }
}
